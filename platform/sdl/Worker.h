#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdl {

// SDL keeps some state for each thread that calls it, such as its last error, until the thread says that it
// is done: each of a Worker's threads calls this on its way out, and so must any other that has called SDL.
void leaveThread();

// Threads of its own that run jobs in the order given, as many at once as it has threads: for work that
// would hold up a frame. Each thread lets go of SDL's state for it on its way out.
class Worker {
public:
    using Job = std::function<void()>;

    explicit Worker(std::size_t threads = 1);
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Waits for the jobs under way; those not begun are dropped.
    ~Worker();

    // A job that throws ends as if it had returned.
    void add(Job job);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable added_;
    std::deque<Job> jobs_;  // under the mutex, like the flag
    bool quitting_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace sdl
