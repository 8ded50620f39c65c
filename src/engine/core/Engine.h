#pragma once
// The engine instance: scenes, the frame loop (DESIGN order), time, delayed calls, tasks,
// deferred destruction and the modules. One Engine is current at a time (tests make one
// each); game code reaches it through the free functions and static facades. The current
// one is the engine that last ran a frame or was made, among those still alive; engines may
// die in any order.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Dormancy.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadResult.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TransformChanges.h"

namespace zelvo::engine {

struct EngineConfig {
    bool headless = true;
    float frameSeconds = 1.0f / 60.0f;  // frame duration of headless runs
    std::string assetsDir;              // empty: the source tree's assets/
    std::uint64_t seed = 0;
    bool offline = false;
    // Free-form options for modules (window size, prefs path, config path, ...).
    std::map<std::string, std::string> options;
    std::string Option(const std::string& key, const std::string& fallback = "") const {
        auto it = options.find(key);
        return it == options.end() ? fallback : it->second;
    }
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // Ok while loading and after a load that succeeded.
    const LoadResult& result() const { return result_; }

private:
    friend class Engine;
    float progress_ = 0.0f;
    bool done_ = false;
    LoadResult result_ = LoadResult::Ok();
};

struct BuildEntry {
    std::string name;
    std::string path;  // relative to the assets folder
};

class ComponentLists;
class Scheduler;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    const EngineConfig& config() const { return config_; }
    const std::string& assetsDir() const { return assetsDir_; }
    std::string AssetPath(const std::string& relative) const;
    TimeState& time() { return time_; }

    // One frame in the DESIGN order. Headless runs pass nothing (fixed frame duration).
    void Frame();
    void Frame(float realSeconds);
    void RunFrames(int frames);
    void RunSeconds(float seconds);  // frames until this much real (frame) time has passed
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Modules.
    EngineModule* AddModule(std::unique_ptr<EngineModule> module);
    // Found by a cast walk once, then from a per-type slot: hot paths (ray casts, every
    // component's OnEnable) ask for modules all the time.
    template <class M>
    M* GetModule() const {
        const std::size_t slot = ModuleSlot<M>();
        if (slot < moduleCache_.size() && moduleCache_[slot])
            return static_cast<M*>(moduleCache_[slot]);
        for (const auto& m : modules_) {
            if (auto* t = dynamic_cast<M*>(m.get())) {
                if (moduleCache_.size() <= slot) moduleCache_.resize(slot + 1, nullptr);
                moduleCache_[slot] = t;
                return t;
            }
        }
        return nullptr;
    }

    // Scenes.
    Scene* activeScene() const { return active_; }
    // Written transforms that a module watches (the physics world reads it each step).
    TransformChanges& transformChanges() { return transformChanges_; }
    // Far elements asleep (the game gives the focus).
    Dormancy& dormancy() { return dormancy_; }
    void SetActiveScene(Scene* scene) { active_ = scene; }
    Scene* persistentScene() const { return persistent_.get(); }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // An empty, live scene (tests and code-built scenes).
    Scene* CreateScene(const std::string& name);
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    LoadResult LoadBuildList();  // assets/build.json
    void SetBuildList(std::vector<BuildEntry> list) { buildList_ = std::move(list); }
    // Scene loads happen at the end of the frame; the returned operation reports progress.
    std::shared_ptr<AsyncOperation> LoadScene(const std::string& name, LoadSceneMode mode,
                                              bool async);
    std::shared_ptr<AsyncOperation> LoadScene(int buildIndex, LoadSceneMode mode, bool async);
    // Loads now (outside the frame loop: start-up and tests); fails when the scene is not in
    // the build list or its file does not build.
    LoadResult LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Called with the scene's build entry and the failure whenever a scene load fails (the
    // program stops a headless run on it; the window shows it).
    int AddSceneLoadFailedListener(std::function<void(const BuildEntry&, const LoadResult&)> fn);
    void RemoveSceneLoadFailedListener(int id);
    void UnloadScene(Scene* scene);
    // A scene read ahead: its file built now into objects held aside, dormant and outside
    // every scene list, so that its load later (any mode, at the end of a frame as ever)
    // takes them instead of reading the file in that frame; the load's activation, notices
    // and order are a load's. For a scene the game will load soon (a course's scenery, while
    // the visit loads). Held for `owner`: dropped when it unloads, when prepared again or by
    // DropPreparedScene. A file that does not build is not held and nothing is said: its load
    // reads it again and reports as a load does.
    LoadResult PrepareScene(const std::string& name, const Scene& owner);
    // The held objects of `name` (to prepare their drawing), or null.
    Scene* PreparedScene(const std::string& name) const;
    void DropPreparedScene(const std::string& name);
    int AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> listener);
    void RemoveSceneLoadedListener(int id);

    // Objects.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* object);
    // Every object of every loaded scene (persistent one included), in scene order.
    void ForEachObject(const std::function<void(GameObject*)>& fn) const;

    // State of a static facade (settings, layer names) that belongs to this engine: made on
    // first use, gone with the engine, so two engines in one process never share it.
    template <class T>
    T& Local() {
        auto& slot = locals_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // Used by GameObject, Component and the loader.
    ComponentLists& lists() { return *lists_; }
    Scheduler& scheduler() { return *scheduler_; }
    void QueueStart(Component* c);

private:
    friend class GameObject;
    void RunPendingStarts();
    void PhysicsStep();
    void EndOfFrame();
    void ProcessDestroys();
    void ProcessLoads();
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void UnloadNow(Scene* scene);
    void NotifyLoadFailed(const BuildEntry& entry, const LoadResult& result);
    int BuildIndexOf(const std::string& name);  // -1 when not in the build list
    std::unique_ptr<Scene> TakePrepared(int buildIndex);

    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> built;
        bool parsed = false;
        bool logFailure = true;  // LoadSceneNow hands its failure to the caller instead
    };
    struct PreparedLoad {
        int buildIndex;
        std::unique_ptr<Scene> built;
        const Scene* owner;
    };
    struct PendingDestroy {
        Handle target;
        double due;
    };

    EngineConfig config_;
    std::string assetsDir_;
    TransformChanges transformChanges_;  // outlives every scene's transforms
    std::unordered_map<std::type_index, std::shared_ptr<void>> locals_;  // outlives the modules
    TimeState time_;
    Dormancy dormancy_{time_};  // outlives every scene's elements
    double owedPhysics_ = 0.0;
    bool quit_ = false;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    // GetModule's answers by type slot (main thread; emptied while modules are destroyed).
    mutable std::vector<void*> moduleCache_;
    static std::size_t NextModuleSlot();
    template <class M>
    static std::size_t ModuleSlot() {
        static const std::size_t slot = NextModuleSlot();
        return slot;
    }
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<BuildEntry> buildList_;
    std::vector<PendingLoad> loads_;
    std::vector<PreparedLoad> prepared_;
    std::vector<PendingDestroy> destroys_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startBatch_;  // kept storage of RunPendingStarts
    std::unique_ptr<ComponentLists> lists_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::pair<int, std::function<void(Scene*, LoadSceneMode)>>> loadedListeners_;
    std::vector<std::pair<int, std::function<void(const BuildEntry&, const LoadResult&)>>>
        failedListeners_;
    int nextListenerId_ = 1;
};

// Unity-style free functions over the current engine.
inline void Destroy(GameObject* o, float delay = 0.0f) {
    if (o) Engine::Current().Destroy(o, delay);
}
inline void Destroy(Component* c, float delay = 0.0f) {
    if (c) Engine::Current().Destroy(c, delay);
}
inline void DontDestroyOnLoad(GameObject* o) {
    if (o) Engine::Current().DontDestroyOnLoad(o);
}
// Copies `original` and its subtree (fields through the reflection table; references into
// the copied subtree are remapped to the copies, others kept).
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject* go) {
        if (found || (!includeInactive && !go->activeInHierarchy())) return;
        found = go->GetComponent<T>();
    });
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine::Current().ForEachObject([&](GameObject* go) {
        if (!includeInactive && !go->activeInHierarchy()) return;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    });
    return out;
}

// Unity-style facade over the current engine's scene loading.
class SceneManager {
public:
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* GetActiveScene();
    static int sceneCountInBuildSettings();
};

}  // namespace zelvo::engine
