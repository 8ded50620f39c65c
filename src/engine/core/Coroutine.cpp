#include "engine/core/Coroutine.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "engine/core/Scheduler.h"

namespace zelvo::engine {

void Task::promise_type::unhandled_exception() {
    // Game code does not throw; a throwing task is a programming error worth seeing.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        spdlog::error("task ended by an exception: {}", e.what());
    } catch (...) {
        spdlog::error("task ended by an unknown exception");
    }
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

bool Task::await_suspend(std::coroutine_handle<promise_type> parent) {
    Scheduler* s = Scheduler::current();
    Handle child = Release();
    if (!s) {
        // Not under the scheduler (should not happen): run the child to completion inline.
        while (!child.done()) child.resume();
        child.destroy();
        return false;
    }
    return s->StartChild(child, parent);
}

namespace {
WaitState Wait(WaitKind kind) {
    WaitState s;
    s.kind = kind;
    return s;
}
}  // namespace

detail::WaitAwaiter NextFrame() { return {Wait(WaitKind::NextFrame)}; }

detail::WaitAwaiter WaitForSeconds(float seconds) {
    WaitState s = Wait(WaitKind::GameSeconds);
    s.until = seconds;  // made absolute by the scheduler when the task suspends
    return {std::move(s)};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    WaitState s = Wait(WaitKind::RealSeconds);
    s.until = seconds;
    return {std::move(s)};
}

detail::WaitAwaiter WaitForFixedUpdate() { return {Wait(WaitKind::FixedStep)}; }

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    WaitState s = Wait(WaitKind::Condition);
    s.condition = std::move(condition);
    return {std::move(s)};
}

}  // namespace zelvo::engine
