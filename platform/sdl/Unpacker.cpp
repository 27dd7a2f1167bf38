#include "platform/sdl/Unpacker.h"

#include <algorithm>

namespace sdl {

Unpacker::Unpacker(Unpack unpack, std::size_t threads) : unpack_(std::move(unpack)) {
    for (std::size_t i = 0; i < threads; ++i) {
        threads_.emplace_back([this] {
            work();
            SDL_TLSCleanup();  // SDL keeps a thread's last error until the thread says that it is done
        });
    }
}

Unpacker::~Unpacker() {
    {
        const std::scoped_lock lock(mutex_);
        quitting_ = true;
    }
    added_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void Unpacker::add(const engine::Picture& picture) {
    auto job = std::make_shared<Job>();
    // A picture that comes with its pixels, such as a fetched one, is shared if the game holds it by a
    // shared_ptr: copying pixels of 2048 by 2048 takes a frame's worth of time. The content's own are copied.
    if (!picture.bitmap.pixels.empty()) job->picture = picture.weak_from_this().lock();
    if (!job->picture) job->picture = std::make_shared<const engine::Picture>(picture);
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    added_.notify_one();
}

void Unpacker::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        std::shared_ptr<Job> job;
        added_.wait(lock, [&] {
            const auto next =
                std::ranges::find_if(jobs_, [](const auto& waiting) { return !waiting->begun; });
            if (next != jobs_.end()) job = *next;
            return quitting_ || job;
        });
        if (quitting_) return;
        job->begun = true;
        lock.unlock();
        try {
            job->promise.set_value(unpack_(*job->picture));
        } catch (...) {
            job->promise.set_exception(std::current_exception());
        }
        lock.lock();
        job->done = true;
    }
}

std::deque<std::shared_ptr<Unpacker::Job>>::iterator Unpacker::find(const engine::Picture& picture) {
    return std::ranges::find(
        jobs_, picture.name, [](const auto& job) -> const auto& { return job->picture->name; });
}

Handle<SDL_Surface> Unpacker::take(const engine::Picture& picture) {
    std::unique_lock lock(mutex_);
    const auto found = find(picture);
    if (found == jobs_.end()) return nullptr;
    const std::shared_ptr<Job> job = *found;
    jobs_.erase(found);
    if (!job->begun) return nullptr;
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
    jobs_.clear();
}

}  // namespace sdl
