#pragma once
// Delayed calls by operation name and frame-stepped tasks, per host component.
// Everything here belongs to its host: KillHost ends it all for good.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"

namespace zelvo::engine {

class Scheduler {
public:
    ~Scheduler();
    // Delayed calls.
    void AddInvoke(Component* host, std::string_view op, double due, float repeat);
    bool IsInvoking(const Component* host, std::string_view op) const;  // empty op: any
    void CancelInvoke(const Component* host, std::string_view op);      // empty op: all
    void RunDueInvokes(double now);

    // Tasks.
    CoroutineId Start(Component* host, Task task);
    void Stop(CoroutineId id);
    void StopAll(const Component* host);
    void ResumeFrame(const TimeState& time);
    void ResumeFixed();
    // Ends every delayed call and task of `host` (deactivation, destruction).
    void KillHost(const Component* host);
    std::size_t TaskCount() const;
    std::size_t InvokeCount() const { return invokes_.size(); }

    // For Task::await_suspend: the task being resumed right now.
    static Scheduler* current();
    bool StartChild(Task::Handle child, Task::Handle parent);

private:
    struct InvokeEntry {
        Handle host;
        std::string op;
        double due;
        float repeat;
        std::uint64_t order;
        bool cancelled = false;
    };
    struct TaskEntry {
        CoroutineId id;
        Handle host;
        Task::Handle frame;
        CoroutineId parent = 0;
        bool killed = false;
        bool running = false;
    };
    void Resume(TaskEntry* entry);
    void Finish(TaskEntry* entry);
    TaskEntry* FindTask(CoroutineId id);
    void CompactTasks();
    bool Due(const TaskEntry& e, const TimeState& time) const;

    std::vector<InvokeEntry> invokes_;
    std::vector<std::unique_ptr<TaskEntry>> tasks_;
    std::unordered_map<CoroutineId, TaskEntry*> byId_;
    std::unordered_map<Handle, int> hostTaskCount_;
    CoroutineId nextId_ = 1;
    std::uint64_t invokeOrder_ = 0;
    TaskEntry* running_ = nullptr;
    bool inInvokes_ = false;
    // Kept storage of RunDueInvokes, so a due call costs no heap memory.
    std::vector<std::size_t> dueScratch_;
    std::vector<std::uint64_t> orderScratch_;
    std::string opScratch_;
};

}  // namespace zelvo::engine
