#pragma once
// The two singleton bases of the game's components.
// SimpleSingleton<T>: one instance per scene, found or created on first use; a duplicate
// destroys its own object. Singleton<T>: the same, but the instance survives scene loads.
// Derived classes that override Awake must call the base Awake first.
#include <spdlog/spdlog.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace zelvo::engine {

template <class T>
class SimpleSingleton : public Component {
public:
    // The cached instance; else an active one found in the loaded scenes; else a new object
    // named after T in the active scene.
    static T* Instance() {
        if (T* t = Existing()) return t;
        Engine& engine = Engine::Current();
        Scene* scene = engine.activeScene();
        if (!scene) scene = engine.CreateScene("Untitled");
        const ComponentType* type = TypeRegistry::Get().Find<T>();
        GameObject* go = scene->CreateObject(type ? type->name : "Singleton");
        T* t = go->AddComponent<T>();
        cached() = Ref<T>(t);
        return t;
    }
    // The instance when there is one, without creating it. Asked every frame while there is
    // none (a course not shown yet), it searches the scenes again only once a component has
    // been activated since it last found none.
    static T* Existing() {
        if (T* t = cached().Get(); t && !IsGone(t)) return t;
        const std::uint64_t activations = GameObject::activations();
        if (missedAt() == activations) return nullptr;
        T* found = FindObjectOfType<T>();
        cached() = Ref<T>(found);
        missedAt() = found ? kNotMissed : activations;
        return found;
    }

    void Awake() override {
        T* live = cached().Get();
        if (live && live != static_cast<T*>(this) && !IsGone(live)) {
            duplicate_ = true;
            Destroy(gameObject());
            return;
        }
        cached() = Ref<T>(static_cast<T*>(this));
    }

protected:
    // True for a duplicate that destroyed itself in Awake: its other callbacks should do nothing.
    bool isDuplicate() const { return duplicate_; }
    static Ref<T>& cached() {
        static Ref<T> instance;
        return instance;
    }
    static bool IsGone(T* t) { return !t->gameObject() || !t->gameObject()->scene(); }
    static constexpr std::uint64_t kNotMissed = UINT64_MAX;
    // GameObject::activations() when a search last found none.
    static std::uint64_t& missedAt() {
        static std::uint64_t at = kNotMissed;
        return at;
    }

private:
    bool duplicate_ = false;
};

template <class T>
class Singleton : public SimpleSingleton<T> {
public:
    void Awake() override {
        SimpleSingleton<T>::Awake();
        if (!this->isDuplicate()) DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace zelvo::engine
