/*
 * Joins a component to its object, the engine's per-frame lists and the scheduler. Switching the
 * enabled flag runs the object's enable or disable work only while the object is live and active
 * in the hierarchy; otherwise just the flag changes. Delayed calls and tasks are registered with
 * the scheduler under this component, and they and SuspendUpdates reach the engine through
 * Engine::Current().
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentLists.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scheduler.h"

namespace zelvo::engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!gameObject_ || !gameObject_->live_ || destroyed_ || !gameObject_->activeInHierarchy())
        return;
    if (value) {
        gameObject_->EnableComponent(this);
    } else {
        gameObject_->DisableComponent(this);
    }
}

void Component::SuspendUpdates(bool suspended) {
    ComponentLists& lists = Engine::Current().lists();
    if (suspended) {
        lists.Remove(this, ComponentLists::kFixed);
        lists.Remove(this, ComponentLists::kUpdate);
        lists.Remove(this, ComponentLists::kLate);
        return;
    }
    // Tests enabledCalled_ rather than enabled_, which can be true on an inactive object whose
    // OnEnable has not run.
    if (!enabledCalled_ || destroyed_ || !type_) return;
    if (type_->hasFixedUpdate) lists.Add(this, ComponentLists::kFixed);
    if (type_->hasUpdate) lists.Add(this, ComponentLists::kUpdate);
    if (type_->hasLateUpdate) lists.Add(this, ComponentLists::kLate);
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
    Engine& e = Engine::Current();
    // The scheduler takes an absolute game time: a delay of 2 asked for at time 10 is due at 12.
    e.scheduler().AddInvoke(this, operation, e.time().time + delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds,
                                float repeatSeconds) {
    Engine& e = Engine::Current();
    // A negative or NaN repeat becomes 0, the value Invoke passes, so the operation is then
    // scheduled as a single call.
    e.scheduler().AddInvoke(this, operation, e.time().time + delaySeconds,
                            repeatSeconds > 0.0f ? repeatSeconds : 0.0f);
}

bool Component::IsInvoking(std::string_view operation) const {
    return Engine::Current().scheduler().IsInvoking(this, operation);
}

bool Component::IsInvoking() const { return Engine::Current().scheduler().IsInvoking(this, ""); }

void Component::CancelInvoke(std::string_view operation) {
    Engine::Current().scheduler().CancelInvoke(this, operation);
}

void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvoke(this, ""); }

CoroutineId Component::StartCoroutine(Task task) {
    // Task is move-only, so ownership of the coroutine frame goes on to the scheduler.
    return Engine::Current().scheduler().Start(this, std::move(task));
}

void Component::StopCoroutine(CoroutineId id) { Engine::Current().scheduler().Stop(id); }

void Component::StopAllCoroutines() { Engine::Current().scheduler().StopAll(this); }

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

}  // namespace zelvo::engine
