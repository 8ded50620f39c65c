/*
 * Runs delayed calls by operation name and steps coroutines for their host components. Start and
 * StartChild store a task and pass it to Resume, which runs it to its next wait; ResumeFrame and
 * ResumeFixed later pick the tasks whose wait is over, and Finish destroys a frame and then wakes
 * or ends the parent. Removal has two stages: entries are first flagged cancelled or left without
 * a frame, and erased only when no pass over the calls or running task can still be using them.
 */
#include "engine/core/Scheduler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::engine {
namespace {
// Set by Resume for the length of one resume and put back afterwards, so nested resumes each see
// their own scheduler.
Scheduler* g_current = nullptr;
}

Scheduler* Scheduler::current() { return g_current; }

Scheduler::~Scheduler() {
    for (auto& t : tasks_) {
        if (t->frame) t->frame.destroy();
    }
}

void Scheduler::AddInvoke(Component* host, std::string_view op, double due, float repeat) {
    if (!host->type() || !host->type()->FindMethod(op)) {
        spdlog::error("Invoke: {} has no operation \"{}\"",
                      host->type() ? host->type()->name : "component", op);
        return;
    }
    invokes_.push_back({host->handle(), std::string(op), due, repeat, invokeOrder_++});
}

// A one-shot call is flagged cancelled before it runs, so from inside its own operation this
// returns false unless another entry matches.
bool Scheduler::IsInvoking(const Component* host, std::string_view op) const {
    for (const auto& e : invokes_) {
        if (!e.cancelled && e.host == host->handle() && (op.empty() || e.op == op)) return true;
    }
    return false;
}

void Scheduler::CancelInvoke(const Component* host, std::string_view op) {
    for (auto& e : invokes_) {
        if (e.host == host->handle() && (op.empty() || e.op == op)) e.cancelled = true;
    }
    if (!inInvokes_) {
        std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
    }
}

void Scheduler::RunDueInvokes(double now) {
    if (invokes_.empty()) return;
    // Collect the due calls first, in due order, so calls scheduled by them wait a frame.
    std::vector<std::size_t> due = std::move(dueScratch_);
    due.clear();
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        if (!invokes_[i].cancelled && invokes_[i].due <= now + 1e-9) due.push_back(i);
    }
    if (due.empty()) {
        dueScratch_ = std::move(due);
        return;
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (invokes_[a].due != invokes_[b].due) return invokes_[a].due < invokes_[b].due;
        return invokes_[a].order < invokes_[b].order;
    });
    std::vector<std::uint64_t> orders = std::move(orderScratch_);
    orders.clear();
    for (std::size_t i : due) orders.push_back(invokes_[i].order);
    due.clear();
    dueScratch_ = std::move(due);
    // The call may schedule invokes (moving `invokes_`), so its name is copied out first.
    std::string op = std::move(opScratch_);
    inInvokes_ = true;
    for (std::uint64_t order : orders) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(),
                               [&](const InvokeEntry& e) { return e.order == order; });
        if (it == invokes_.end() || it->cancelled) continue;
        auto* host = static_cast<Component*>(ObjectRegistry::Lookup(it->host));
        if (!host) {
            it->cancelled = true;
            continue;
        }
        op.assign(it->op);
        // Settled before the call, so the operation can still cancel its own repeat. The next time
        // counts from the old due time, and a pass runs each entry at most once: with due 1.0,
        // repeat 0.5 and now 2.2 it runs once, due becomes 1.5, and the next pass calls it again.
        if (it->repeat > 0.0f) {
            it->due += it->repeat;
        } else {
            it->cancelled = true;
        }
        if (const MethodInfo* m = host->type()->FindMethod(op)) m->call(*host, OpArg{});
    }
    orders.clear();
    orderScratch_ = std::move(orders);
    opScratch_ = std::move(op);
    inInvokes_ = false;
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

CoroutineId Scheduler::Start(Component* host, Task task) {
    if (!task.valid()) return 0;
    if (!host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        spdlog::error("StartCoroutine: {} on an inactive object; the task is not started",
                      host->type() ? host->type()->name : "component");
        return 0;
    }
    auto entry = std::make_unique<TaskEntry>();
    entry->id = nextId_++;
    entry->host = host->handle();
    entry->frame = task.Release();
    TaskEntry* e = entry.get();
    // Registered before the first Resume, since the task may finish during it and Finish undoes
    // this bookkeeping. The entry is on the heap, so `e` stays valid when tasks_ grows.
    byId_[e->id] = e;
    ++hostTaskCount_[e->host];
    tasks_.push_back(std::move(entry));
    const CoroutineId id = e->id;
    Resume(e);  // runs to its first wait at once
    return id;
}

// Returns true when the parent must stay suspended, false when it can go on at once.
bool Scheduler::StartChild(Task::Handle child, Task::Handle parent) {
    TaskEntry* parentEntry = running_;
    // Without an entry for the parent there is nothing to wake later, so the child runs to its end
    // here, its waits ignored.
    if (!parentEntry || parentEntry->frame != parent) {
        while (!child.done()) child.resume();
        child.destroy();
        return false;
    }
    auto entry = std::make_unique<TaskEntry>();
    entry->id = nextId_++;
    entry->host = parentEntry->host;
    entry->frame = child;
    entry->parent = parentEntry->id;
    TaskEntry* e = entry.get();
    byId_[e->id] = e;
    ++hostTaskCount_[e->host];
    tasks_.push_back(std::move(entry));
    WaitState wait;
    wait.kind = WaitKind::Task;
    wait.childTask = e->id;
    // Set before the child runs: a child that finishes at once clears it in Finish. Set
    // afterwards, it would leave the parent waiting for a task already gone.
    parent.promise().wait = std::move(wait);

    TaskEntry* saved = running_;
    Resume(e);
    running_ = saved;
    g_current = this;
    // If the child already finished, Finish() cleared the parent's wait: continue at once.
    return !(parent.promise().wait.kind == WaitKind::None);
}

void Scheduler::Resume(TaskEntry* e) {
    if (!e->frame || e->killed) return;
    Scheduler* savedCurrent = g_current;
    TaskEntry* saved = running_;
    g_current = this;
    running_ = e;
    e->running = true;
    e->frame.promise().wait = WaitState{};
    e->frame.resume();
    e->running = false;
    running_ = saved;
    g_current = savedCurrent;
    // A coroutine frame must not be destroyed while it executes, so a stop from inside the task
    // only sets `killed` and takes effect here.
    if (e->killed || e->frame.done()) {
        Finish(e);
        return;
    }
    // Make relative waits absolute now that the task has suspended.
    WaitState& w = e->frame.promise().wait;
    if (Engine* engine = Engine::CurrentOrNull()) {
        // A wait of 2 seconds begun at game time 10 gets `until` 12, which Due compares with the
        // clock.
        if (w.kind == WaitKind::GameSeconds) w.until += engine->time().time;
        if (w.kind == WaitKind::RealSeconds) w.until += engine->time().realtime;
    }
}

// Ends a task and settles its parent; a stop travels up the whole chain of waiting parents this
// way. A second call does nothing, because the frame is already empty. The entry itself stays in
// tasks_ until CompactTasks.
void Scheduler::Finish(TaskEntry* e) {
    if (!e->frame) return;
    const bool completed = !e->killed && e->frame.done();
    e->frame.destroy();
    e->frame = {};
    byId_.erase(e->id);
    if (auto it = hostTaskCount_.find(e->host); it != hostTaskCount_.end() && --it->second <= 0)
        hostTaskCount_.erase(it);
    if (e->parent != 0) {
        if (TaskEntry* p = FindTask(e->parent); p && p->frame) {
            if (!completed) {
                // A stopped child ends its parent too.
                if (p->running) {
                    p->killed = true;
                } else {
                    Finish(p);
                }
            } else {
                p->frame.promise().wait = WaitState{};
                // A parent still running is inside StartChild, which reads the cleared wait and
                // lets it continue; resuming it here would re-enter a running coroutine.
                if (!p->running) Resume(p);
            }
        }
    }
}

Scheduler::TaskEntry* Scheduler::FindTask(CoroutineId id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void Scheduler::Stop(CoroutineId id) {
    TaskEntry* e = FindTask(id);
    if (!e) return;
    if (e->running) {
        e->killed = true;
        return;
    }
    e->killed = true;
    Finish(e);
}

void Scheduler::StopAll(const Component* host) { KillHost(host); }

void Scheduler::KillHost(const Component* host) {
    const Handle h = host->handle();
    for (auto& e : invokes_) {
        if (e.host == h) e.cancelled = true;
    }
    if (!inInvokes_) std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
    if (!hostTaskCount_.contains(h)) return;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        TaskEntry* e = tasks_[i].get();
        if (e->frame && e->host == h) {
            e->killed = true;
            // A running task is left to Resume, which sees `killed` once control returns to it.
            if (!e->running) Finish(e);
        }
    }
}

bool Scheduler::Due(const TaskEntry& e, const TimeState& time) const {
    const WaitState& w = e.frame.promise().wait;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return time.time + 1e-9 >= w.until;
        case WaitKind::RealSeconds:
            return time.realtime + 1e-9 >= w.until;
        case WaitKind::Condition:
            return !w.condition || w.condition();
        // Neither is polled per frame: ResumeFixed wakes the first, and the child's Finish the
        // second.
        case WaitKind::FixedStep:
        case WaitKind::Task:
            return false;
    }
    return false;
}

void Scheduler::ResumeFrame(const TimeState& time) {
    // The count is taken up front, so this loop does not reach tasks started during it; they have
    // already run to their first wait.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TaskEntry* e = tasks_[i].get();
        if (!e->frame || e->killed || e->running) continue;
        if (Due(*e, time)) Resume(e);
    }
    CompactTasks();
}

void Scheduler::ResumeFixed() {
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TaskEntry* e = tasks_[i].get();
        if (!e->frame || e->killed || e->running) continue;
        if (e->frame.promise().wait.kind == WaitKind::FixedStep) Resume(e);
    }
    CompactTasks();
}

void Scheduler::CompactTasks() {
    // Inside a running task, callers further up still hold entry pointers and loop indexes, so
    // erasing waits for a later pass.
    if (running_) return;
    std::erase_if(tasks_, [](const std::unique_ptr<TaskEntry>& e) { return !e->frame; });
}

// Counts byId_, because tasks_ may still hold finished entries.
std::size_t Scheduler::TaskCount() const { return byId_.size(); }

}  // namespace zelvo::engine
