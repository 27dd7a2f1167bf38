#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/Assets.h"
#include "platform/sdl/Handles.h"

namespace sdl {

// Unpacks pictures on a thread of its own before they are first drawn, so that a big one that appears
// halfway through a scene doesn't hold up its frame. The pictures must outlive it.
class Unpacker {
public:
    using Unpack = std::function<Handle<SDL_Surface>(const engine::Picture&)>;

    // `unpack` runs on the unpacker's thread.
    explicit Unpacker(Unpack unpack);
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;
    ~Unpacker();

    // Unpacks the picture after those given before it.
    void add(const engine::Picture& picture);

    // The picture once it is unpacked, or its failure. Null if it isn't one of those given, or if the thread
    // hasn't come to it yet: then the caller unpacks it itself, sooner than by waiting.
    Handle<SDL_Surface> take(const engine::Picture& picture);

    // Lets go of every picture. The one under way is finished and thrown away.
    void clear();

private:
    struct Job {
        const engine::Picture* picture = nullptr;
        bool begun = false;
        std::promise<Handle<SDL_Surface>> promise;
    };

    void work();

    Unpack unpack_;
    std::mutex mutex_;
    std::condition_variable added_;
    std::deque<std::shared_ptr<Job>> jobs_;  // under the mutex, like the flag
    bool quitting_ = false;
    std::thread thread_;
};

}  // namespace sdl
