/*
 * Builds objects from components and drives each component's life cycle: Awake once, then OnEnable
 * and OnDisable as the object's effective activity changes. That activity is not stored but worked
 * out from the object's own flag and those of its ancestors, so SetActive compares it before and
 * after a change and walks the subtree only when it differs. Enabling a component also enters it
 * in the engine's update lists, and disabling takes it out. Callbacks may change the tree at any
 * moment, so flags are set before game code is called and read again after it.
 */
#include "engine/core/GameObject.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/ComponentLists.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace zelvo::engine {

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    // The transform takes the first slot of components_, which the destructor counts on.
    AttachComponent(std::move(t), TypeRegistry::Get().Find<Transform>());
}

// Removes from the back, so components die in reverse order of attachment and the transform, in
// the first slot, goes last.
GameObject::~GameObject() {
    // Components go before the transform, which they may still read in destructors.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

void GameObject::OnFieldWritten() {
    // The layer is the object's only reported field; what depends on it is a component's.
    for (const auto& c : components_) c->OnFieldWritten();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parentObject()) {
        if (!g->activeSelf_) return false;
    }
    return true;
}

GameObject* GameObject::parentObject() const {
    return transform_ && transform_->parent_ ? transform_->parent_->gameObject_ : nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroyed_) return;
    // Must be read before the flag changes. Under an inactive parent, SetActive(true) finds false
    // both before and after, so no callback runs; they come when the parent is activated and
    // ActivateTree reaches this child.
    const bool was = activeInHierarchy();
    activeSelf_ = value;
    // Before the object is live only the flag is kept.
    if (!live_) return;
    const bool now = activeInHierarchy();
    if (was == now) return;
    if (now) {
        ActivateTree();
    } else {
        DeactivateTree();
    }
}

void GameObject::AwakeAndEnable(Component* c) {
    ++activations_;
    if (!c->awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Checked after Awake, which may have disabled or destroyed the component, enabled it already
    // or deactivated the object.
    if (c->enabled_ && !c->destroyed_ && !c->enabledCalled_ && activeInHierarchy())
        EnableComponent(c);
}

void GameObject::ActivateTree() {
    if (!live_ || destroyed_ || dying_ || !activeInHierarchy()) return;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A component added by a callback may move the vector's storage but not the components
        // themselves, so `c` stays valid.
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!activeInHierarchy()) return;  // a callback deactivated us
        AwakeAndEnable(c);
    }
    // Copied because callbacks may add or move children; those added during the walk are not
    // visited by it.
    const std::vector<Transform*> children = transform_->children_;
    for (Transform* child : children) {
        if (!activeInHierarchy()) return;
        if (child->gameObject_->activeSelf_) child->gameObject_->ActivateTree();
    }
}

void GameObject::DeactivateTree() {
    if (!live_) return;
    Engine& engine = Engine::Current();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Done for disabled components too, and before OnDisable.
        engine.scheduler().KillHost(c);
        if (c->enabledCalled_) DisableComponent(c);
    }
    const std::vector<Transform*> children = transform_->children_;
    for (Transform* child : children) {
        // Children inactive by their own flag were already off.
        if (child->gameObject_->activeSelf_) child->gameObject_->DeactivateTree();
    }
}

void GameObject::EnableComponent(Component* c) {
    if (c->enabledCalled_ || c->destroyed_) return;
    Engine& engine = Engine::Current();
    // Set first so that nested calls return early. The lists are joined before OnEnable for a
    // similar reason: an OnEnable that disables its component must find it listed, or it would be
    // added again afterwards.
    c->enabledCalled_ = true;
    if (const ComponentType* t = c->type_) {
        if (t->hasFixedUpdate) engine.lists().Add(c, ComponentLists::kFixed);
        if (t->hasUpdate) engine.lists().Add(c, ComponentLists::kUpdate);
        if (t->hasLateUpdate) engine.lists().Add(c, ComponentLists::kLate);
    }
    // Queued on each enable until started_ is set.
    if (!c->started_) engine.QueueStart(c);
    c->OnEnable();
}

void GameObject::DisableComponent(Component* c) {
    // Keeps the calls paired: OnDisable runs only after an enable.
    if (!c->enabledCalled_) return;
    Engine& engine = Engine::Current();
    c->enabledCalled_ = false;
    engine.lists().Remove(c, ComponentLists::kFixed);
    engine.lists().Remove(c, ComponentLists::kUpdate);
    engine.lists().Remove(c, ComponentLists::kLate);
    c->OnDisable();
}

// Marks the whole subtree, inactive children included, and runs no callbacks; ActivateTree does
// that and needs the flag set.
void GameObject::SetLiveTree(bool live) {
    live_ = live;
    for (Transform* child : transform_->children_) child->gameObject_->SetLiveTree(live);
}

// Takes ownership. The owner and type are set before any callback, since EnableComponent reads the
// type to choose the lists. On a live, active object Awake and, if enabled, OnEnable have run by
// the time this returns; otherwise they wait for ActivateTree.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component,
                                       const ComponentType* type) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->type_ = type;
    components_.push_back(std::move(component));
    if (live_ && !dying_ && activeInHierarchy()) AwakeAndEnable(c);
    return c;
}

Component* GameObject::AddComponent(std::type_index type) {
    const ComponentType* t = TypeRegistry::Get().Find(type);
    if (!t) {
        spdlog::error("AddComponent: type {} is not registered", type.name());
        return nullptr;
    }
    return AddComponent(*t);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    // An object has one transform, so asking for another returns the existing one.
    if (type.type == std::type_index(typeid(Transform))) return transform_;
    return AttachComponent(type.factory(), &type);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* t = transform_->Find(path);
    return t ? t->gameObject_ : nullptr;
}

std::string GameObject::Path() const {
    std::string path;
    // Built from the leaf upwards: "/Panel" first, then "/Canvas/Panel".
    for (const GameObject* g = this; g; g = g->parentObject()) path = "/" + g->name + path;
    return path;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    Engine& engine = Engine::Current();
    // With a slash the scene resolves the path, and an inactive result lets the search go on to
    // the next scene. A plain name takes the first active object in the scene's order.
    auto tryScene = [&](Scene* s) {
        if (found || !s) return;
        if (isPath) {
            GameObject* g = s->FindPath(nameOrPath);
            if (g && g->activeInHierarchy()) found = g;
            return;
        }
        for (const auto& o : s->objects_) {
            if (!o->destroyed_ && o->name == nameOrPath && o->activeInHierarchy()) {
                found = o.get();
                return;
            }
        }
    };
    // The persistent scene comes last, so a match in an ordinary scene wins.
    for (const auto& s : engine.scenes()) tryScene(s.get());
    tryScene(engine.persistentScene());
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    // Gathers every match and keeps the first in scene order.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine::Current().ForEachObject([&](GameObject* g) {
        if (g->tag == tag && g->activeInHierarchy()) out.push_back(g);
    });
    return out;
}

}  // namespace zelvo::engine
