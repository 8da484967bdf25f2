// Timed routines: C++20 coroutines that wait on scaled game time. A component starts one with
// startRoutine; it runs at once up to its first co_await, then resumes in the routine phase of
// the frame in which its wait is over. It stops when its component is disabled or destroyed.
//
//   plat::Routine intro() {
//       co_await plat::nextFrame();     // one frame
//       panel->setActive(true);
//       co_await plat::seconds(2.0f);    // two seconds of scaled time
//       startPlay();
//   }
//   ...
//   startRoutine(intro());
#pragma once

#include <coroutine>
#include <exception>

namespace plat {

class Routine {
public:
    struct promise_type {
        double wakeTime = 0;     // scaled time at which the routine may resume
        bool waitFrame = false;  // resume in the next frame whatever the time
        bool started = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = o.handle_; o.handle_ = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() { Handle h = handle_; handle_ = {}; return h; }

private:
    void reset() { if (handle_) { handle_.destroy(); handle_ = {}; } }
    Handle handle_{};
};

/// Awaitable: wait this many seconds of scaled game time (0 waits one frame).
struct seconds {
    float value;
    explicit seconds(float s) : value(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Awaitable: wait until the next frame.
struct nextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitFrame = true; }
    void await_resume() const noexcept {}
};

}  // namespace plat
