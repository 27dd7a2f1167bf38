/*
 * Each job is held both by a deque searched by name and by a closure queued on the worker, so it
 * outlives its removal from either. Its flags, under one mutex, settle who unpacks the picture:
 * the thread that begins it, or the caller of take() if none has.
 */
#include "platform/sdl/Unpacker.h"

#include <algorithm>

namespace sdl {

Unpacker::Unpacker(Unpack unpack, std::size_t threads) : unpack_(std::move(unpack)), worker_(threads) {}

void Unpacker::add(const engine::Picture& picture) {
    auto job = std::make_shared<Job>();
    job->picture = picture;  // with a share of any pixels of its own
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back(job);
    }
    worker_.add([this, job] { unpack(*job); });
}

void Unpacker::unpack(Job& job) {
    {
        const std::scoped_lock lock(mutex_);
        if (job.dropped) return;
        job.begun = true;
    }
    try {
        // Runs without the mutex, so that other threads can begin jobs and callers can add more
        // meanwhile.
        job.promise.set_value(unpack_(job.picture));
    } catch (...) {
        job.promise.set_exception(std::current_exception());
    }
    // Marked only after the promise is filled, so that once hasUnpacked() says yes, take() has
    // nothing to wait for.
    const std::scoped_lock lock(mutex_);
    job.done = true;
}

std::deque<std::shared_ptr<Unpacker::Job>>::iterator Unpacker::find(const engine::Picture& picture) {
    return std::ranges::find(
        jobs_, picture.name, [](const auto& job) -> const auto& { return job->picture.name; });
}

Handle<SDL_Surface> Unpacker::take(const engine::Picture& picture) {
    std::unique_lock lock(mutex_);
    const auto found = find(picture);
    if (found == jobs_.end()) return nullptr;
    const std::shared_ptr<Job> job = *found;
    jobs_.erase(found);
    if (!job->begun) {
        // The closure is still in the worker's queue; this makes it return without unpacking.
        job->dropped = true;
        return nullptr;
    }
    lock.unlock();
    return job->promise.get_future().get();
}

bool Unpacker::hasUnpacked(const engine::Picture& picture) {
    const std::scoped_lock lock(mutex_);
    const auto found = find(picture);
    return found != jobs_.end() && (*found)->done;
}

void Unpacker::clear() {
    const std::scoped_lock lock(mutex_);
    for (const std::shared_ptr<Job>& job : jobs_) job->dropped = true;
    jobs_.clear();
}

}  // namespace sdl
