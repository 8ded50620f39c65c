#pragma once
// Base of every behaviour attached to a GameObject, with the engine lifecycle
// (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy),
// delayed calls by operation name and hosted frame-stepped tasks.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentType;

using CoroutineId = std::uint64_t;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const ComponentType* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics notifications, delivered after the simulation step.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Delayed calls of a registered operation (no argument) by name, in game time.
    void Invoke(std::string_view operation, float delaySeconds);
    void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    bool IsInvoking(std::string_view operation) const;
    bool IsInvoking() const;
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();

    // Frame-stepped tasks hosted by this component. The task runs to its first wait at once.
    CoroutineId StartCoroutine(Task task);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    bool CompareTag(std::string_view tag) const;

    // Takes the component out of the frame's FixedUpdate, Update and LateUpdate lists, or puts
    // it back, without OnDisable / OnEnable: for an element asleep (Dormancy). Putting back a
    // component that is not enabled does nothing (enabling it will).
    void SuspendUpdates(bool suspended);

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentLists;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyed_ = false;
    int listIndex_[3] = {-1, -1, -1};  // slots in the fixed, update and late lists
};

}  // namespace zelvo::engine
