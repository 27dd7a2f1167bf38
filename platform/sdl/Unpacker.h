#pragma once

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "platform/engine/Assets.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/Worker.h"

namespace sdl {

// Unpacks pictures on threads of its own before they are first drawn, so that a big one that appears halfway
// through a scene doesn't hold up its frame, and those of a new scene are unpacked side by side. Each job
// keeps its own copy of the picture's record, which shares any pixels of its own: the game may let go of its
// pictures, on its way out after a fault or a quit, while a thread is still at work on one.
class Unpacker {
public:
    using Unpack = std::function<Handle<SDL_Surface>(const engine::Picture&)>;

    // `unpack` runs on the unpacker's threads, several pictures at once.
    explicit Unpacker(Unpack unpack, std::size_t threads = 1);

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
        engine::Picture picture;
        bool begun = false;    // these three under the mutex
        bool dropped = false;  // taken before it was begun, or cleared
        bool done = false;
        std::promise<Handle<SDL_Surface>> promise;
    };

    void unpack(Job& job);
    std::deque<std::shared_ptr<Job>>::iterator find(const engine::Picture& picture);  // under the mutex

    Unpack unpack_;
    std::mutex mutex_;
    std::deque<std::shared_ptr<Job>> jobs_;  // under the mutex
    Worker worker_;                          // last: its threads end before what they use goes
};

}  // namespace sdl
