#pragma once
// Frame-stepped tasks: C++20 coroutines hosted by a component and resumed by the engine's
// scheduler on the main thread. A task frame whose host is deactivated or destroyed is
// destroyed, never resumed.
#include <coroutine>
#include <functional>
#include <memory>

namespace zelvo::engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, FixedStep, Condition, Task };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;  // game or real time at which the wait ends
    std::function<bool()> condition;
    std::uint64_t childTask = 0;
};

class Task {
public:
    struct promise_type {
        WaitState wait;
        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Hands the frame over (to the scheduler); the Task no longer owns it.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a task runs it as a child under the same host; the parent resumes when it ends.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) {
        h.promise().wait = std::move(state);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame();  resumes in the next frame's task phase.
detail::WaitAwaiter NextFrame();
// Game-time wait (stops while the time scale is 0).
detail::WaitAwaiter WaitForSeconds(float seconds);
// Real-time wait (ignores the time scale).
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes in the next physics step, after FixedUpdate.
detail::WaitAwaiter WaitForFixedUpdate();
// Resumes in the first frame's task phase in which `condition` is true.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace zelvo::engine
