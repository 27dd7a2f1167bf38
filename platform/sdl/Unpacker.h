#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/sdl/Handles.h"

namespace sdl {

// Unpacks pictures on threads of its own before they are first drawn, so that a big one that appears halfway
// through a scene doesn't hold up its frame, and those of a new scene are unpacked side by side. Each job
// keeps its own copy of the picture's record, or a share of one that the game holds by a shared_ptr: the
// game may let go of its pictures, on its way out after a fault or a quit, while a thread is still at work
// on one.
class Unpacker {
public:
    using Unpack = std::function<Handle<SDL_Surface>(const engine::Picture&)>;

    // `unpack` runs on the unpacker's threads, several pictures at once.
    explicit Unpacker(Unpack unpack, std::size_t threads = 1);
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;
    ~Unpacker();

    // Unpacks the picture once those given before it are begun. A picture is known by its name.
    void add(const engine::Picture& picture);

    // The picture once it is unpacked, or its failure. Null if it isn't one of those given, or if no thread
    // has come to it yet: then the caller unpacks it itself, sooner than by waiting.
    Handle<SDL_Surface> take(const engine::Picture& picture);

    // Whether take() would have the picture at once.
    bool hasUnpacked(const engine::Picture& picture);

    // Lets go of every picture. The one under way is finished and thrown away.
    void clear();

private:
    struct Job {
        std::shared_ptr<const engine::Picture> picture;
        bool begun = false;
        bool done = false;
        std::promise<Handle<SDL_Surface>> promise;
    };

    void work();
    std::deque<std::shared_ptr<Job>>::iterator find(const engine::Picture& picture);  // under the mutex

    Unpack unpack_;
    std::mutex mutex_;
    std::condition_variable added_;
    std::deque<std::shared_ptr<Job>> jobs_;  // under the mutex, like the flag
    bool quitting_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace sdl
