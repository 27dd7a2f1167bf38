/*
 * The threads share one queue under a mutex: add() wakes a sleeper, which takes the front job,
 * runs it unlocked and looks for another before it sleeps again.
 */
#include "platform/sdl/Worker.h"

#include <SDL.h>

namespace sdl {

void leaveThread() {
    SDL_TLSCleanup();
}

Worker::Worker(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) {
        threads_.emplace_back([this] {
            work();
            leaveThread();
        });
    }
}

Worker::~Worker() {
    {
        const std::scoped_lock lock(mutex_);
        quitting_ = true;
    }
    // Every sleeping thread has to wake and see the flag, or join() would never return.
    added_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void Worker::add(Job job) {
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    added_.notify_one();
}

void Worker::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        added_.wait(lock, [this] { return quitting_ || !jobs_.empty(); });
        // Tested before the queue is, so jobs still in it are never begun.
        if (quitting_) return;
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        try {
            job();
        } catch (...) {  // the job's own business: it has nobody to tell
        }
        lock.lock();
    }
}

}  // namespace sdl
