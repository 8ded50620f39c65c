#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components.
// Objects are owned by their Scene; hold them through Ref<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reported.h"
#include "engine/core/Transform.h"

namespace zelvo::engine {

class Scene;
struct ComponentType;

class GameObject : public Object {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    // Its writes are passed on to the object's components (colliders depend on it).
    Reported<int> layer{*this, 0};

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Walks up the parents at each call and stores nothing, so the cost grows with the depth.
    bool activeInHierarchy() const;
    // May run Awake, OnEnable or OnDisable across the subtree before it returns. Does nothing on a
    // destroyed object.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T>
    T* AddComponent() {
        // The cast is unchecked and relies on the factory registered for T making a T. Null, for
        // an unregistered type, passes through.
        return static_cast<T*>(AddComponent(std::type_index(typeid(T))));
    }
    Component* AddComponent(std::type_index type);
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            // dynamic_cast lets T be a base class or an interface; the first match in attach order
            // wins.
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Tested again at each level, so an inactive child hides its whole subtree.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts with this object and takes no account of the active state.
        for (const GameObject* g = this; g; g = g->parentObject()) {
            if (T* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parentObject() const;
    // Child by name or by a relative path "A/B/C".
    GameObject* FindChild(std::string_view path) const;
    // Path from the scene root, "/A/B".
    std::string Path() const;

    // Finds an active object by name or by path ("/A/B" or "A/B") in the loaded scenes.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Counts components woken or brought up with their object, in every engine of the
    // process. A component can only be found by a search for active objects after it was, so
    // a search that found nothing holds while this count is unchanged.
    static std::uint64_t activations() { return activations_; }

protected:
    void OnFieldWritten() override;

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend class SceneBuilder;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }
    // Takes ownership and returns a borrowed pointer. On a live, active object Awake and OnEnable
    // may run before it returns.
    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentType* type);
    // Lifecycle plumbing.
    void ActivateTree();
    void DeactivateTree();
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void AwakeAndEnable(Component* c);
    // Sets the flag down the tree and calls nothing; ActivateTree has to follow for the components
    // to wake.
    void SetLiveTree(bool live);

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool live_ = false;  // false while a loader is still building the object
    bool destroyed_ = false;
    // Set on a whole subtree while its destruction switches it off: an OnDisable there that
    // shows an object of the same subtree must not bring it back into the frame lists.
    bool dying_ = false;
    static inline std::uint64_t activations_ = 0;
};

}  // namespace zelvo::engine
