#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A cooperative routine of the frame loop, written as a C++20 coroutine:
//
//   Routine Blink() { for (;;) { co_await WaitForSeconds{0.5f}; Toggle(); } }
//
// It runs synchronously up to its first wait when started, then resumes from the frame loop.
// A routine may co_await another Routine, which runs to completion first.
class Routine {
public:
    struct promise_type {
        // What the routine waits for before its next resumption.
        double resumeAtTime = -1;        // game time, or -1
        long long resumeAtFrame = -1;    // frame number, or -1
        float pendingSeconds = -1;       // set by WaitForSeconds, turned into resumeAtTime
        bool pendingFrame = false;       // set by NextFrame
        std::coroutine_handle<promise_type> child;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another one runs it as a child.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept { parent.promise().child = Release(); }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits this many seconds of game (scaled) time.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().pendingSeconds = seconds; }
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().pendingFrame = true; }
    void await_resume() const noexcept {}
};

}  // namespace engine
