#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// A function that takes several frames. It runs up to each `co_await`, and what it awaits is then tested
// once a frame: a Wait, or another Routine until that has finished.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::function<bool()> mayGoOn;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Goes on if the wait is over. True once the routine has finished.
    bool advance() {
        const auto& mayGoOn = handle_.promise().mayGoOn;
        if (!mayGoOn || mayGoOn()) handle_.resume();
        return handle_.done();
    }

    bool await_ready() { return advance(); }
    void await_suspend(Handle outer) {
        outer.promise().mayGoOn = [this] { return advance(); };
    }
    void await_resume() {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

// Waits until a condition holds, and for one frame at least.
class [[nodiscard]] Wait {
public:
    explicit Wait(std::function<bool()> over) : over_(std::move(over)) {}

    static bool await_ready() { return false; }
    void await_suspend(Routine::Handle routine) { routine.promise().mayGoOn = std::move(over_); }
    void await_resume() {}

private:
    std::function<bool()> over_;
};

inline Wait nextFrame() {
    return Wait(nullptr);
}

}  // namespace engine
