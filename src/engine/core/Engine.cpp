/*
 * Runs a game from start to finish: it owns the scenes, the modules and the scheduler, and drives
 * them through a fixed order of phases in Frame. Destroy and LoadScene only queue their work;
 * EndOfFrame carries it out, destroys first, so game code is not pulled from under a running
 * update. Scenes are built from files unseen, then made live and activated in ProcessLoads, while
 * UnloadNow and DestroyNow take them apart again. Instantiate copies an object tree in two passes,
 * objects first and fields second. Several engines may exist at once; the one returned by Current
 * is the one last built or last stepped.
 */
#include "engine/core/Engine.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentLists.h"
#include "engine/core/Layers.h"
#include "engine/core/OptionKeys.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneReader.h"
#include "engine/core/Scheduler.h"

namespace zelvo::engine {
namespace {
// Not owning. The constructor, Frame and the destructor set it; null means that no engine is
// alive.
Engine* g_current = nullptr;
// Every engine alive, oldest first: when the current one dies, the newest other takes over.
std::vector<Engine*>& LiveEngines() {
    // Built on first use, so it is ready even for an engine made during static initialisation.
    static std::vector<Engine*> live;
    return live;
}
}  // namespace

// For code that cannot go on without an engine: it aborts the process when there is none. Use
// CurrentOrNull where that is a normal case.
Engine& Engine::Current() {
    if (!g_current) {
        spdlog::critical("no engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      lists_(std::make_unique<ComponentLists>()),
      scheduler_(std::make_unique<Scheduler>()) {
    // Registered and made current before anything else runs, so that module factories further down
    // can already reach this engine through Current.
    LiveEngines().push_back(this);
    g_current = this;
    assetsDir_ =
        config_.assetsDir.empty() ? std::string(ZELVO_SOURCE_DIR) + "/assets" : config_.assetsDir;
    if (LoadResult r = Layers::LoadForEngine(*this); r.failed()) spdlog::error("{}", r.message());
    // Just the exact text "0" turns dormancy off; a missing option or another value leaves it on.
    if (const auto it = config_.options.find(option::kDormancy);
        it != config_.options.end() && it->second == "0")
        dormancy_.SetEnabled(false);
    // Kept apart from scenes_, so a Single load, which empties that list, does not touch it. It
    // goes through no load, hence the flag set by hand.
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, "");
    persistent_->loaded_ = true;
    for (const auto& entry : ModuleRegistry::entries()) {
        // A factory may return null, in which case the module is simply left out.
        if (auto m = entry.factory(*this)) modules_.push_back(std::move(m));
    }
}

// Takes things down in order of need: objects first, while the scheduler and the modules they use
// still exist, then the scheduler, then the modules.
Engine::~Engine() {
    Engine* const before = g_current;  // current again afterwards, unless it is this one
    // Callbacks run by the teardown must find this engine through Current, even when another one
    // was current.
    g_current = this;
    prepared_.clear();  // dormant: never awoken, nothing to tell
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    // Walks a copy of the roots, because each DestroyNow takes objects out of the scene.
    for (Transform* t : std::vector<Transform*>(persistent_->roots())) DestroyNow(t->gameObject());
    persistent_.reset();
    scheduler_.reset();
    // Modules go last-created first: later ones may depend on earlier ones.
    while (!modules_.empty()) {
        moduleCache_.clear();  // a dying module may ask for one already gone
        modules_.pop_back();
    }
    moduleCache_.clear();
    std::erase(LiveEngines(), this);
    if (before && before != this) {
        g_current = before;
    } else {
        // Reached when this engine was the current one, or none was.
        g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
    }
}

// One counter for all engines in the process: a slot number is handed out once and not reused, and
// the atomic keeps that true across threads.
std::size_t Engine::NextModuleSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

std::string Engine::AssetPath(const std::string& relative) const {
    return assetsDir_ + "/" + relative;
}

// The engine owns the module and the pointer returned is borrowed. Being last in the list, it is
// called last in each phase and destroyed before the modules already there.
EngineModule* Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    return modules_.back().get();
}

// An empty scene that is loaded at once, without the load queue or its listeners. Build index -1
// marks it as not from the build list, and it becomes active only when no scene is.
Scene* Engine::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, -1, ""));
    Scene* s = scenes_.back().get();
    s->loaded_ = true;
    if (!active_) active_ = s;
    return s;
}

// Held as a Ref rather than a pointer, since the component may be destroyed before its turn comes.
void Engine::QueueStart(Component* c) { pendingStarts_.push_back(Ref<Component>(c)); }

// Repeats until nothing is queued, so a component enabled by another's Start is started in the
// same call. If A's Start enables B, B lands in pendingStarts_ while the batch holding A runs, and
// the next pass starts it.
void Engine::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        // Both lists keep their storage from frame to frame (a nested call starts from empty).
        std::vector<Ref<Component>> batch = std::move(startBatch_);
        batch.clear();
        batch.swap(pendingStarts_);
        for (const auto& ref : batch) {
            Component* c = ref.Get();
            // A component that is off now is queued again when it is enabled.
            if (!c || c->started_ || !c->enabledCalled_) continue;
            // Set before the call, so a second entry in the queue, or a nested run from inside
            // Start, does not start it twice.
            c->started_ = true;
            c->Start();
        }
        batch.clear();
        startBatch_ = std::move(batch);
    }
}

void Engine::Frame() { Frame(config_.frameSeconds); }

// One full frame; the order of the phases is what game code relies on. Physics steps come before
// the updates, and late updates come after the updates, invokes and tweens, so they see the
// results of those.
void Engine::Frame(float realSeconds) {
    g_current = this;
    TimeState& t = time_;
    t.unscaledDeltaTime = realSeconds;
    // The cap applies before the scale, and to game time only: 0.5 real seconds with a maximum of
    // 0.1 and a scale of 2 give a deltaTime of 0.2, while unscaledTime still gains 0.5.
    t.deltaTime = std::min(realSeconds, t.maximumDeltaTime) * t.timeScale;
    t.realtime += realSeconds;
    t.unscaledTime += realSeconds;
    t.time += t.deltaTime;

    // 1. input
    for (auto& m : modules_) m->OnInputPoll();

    // 2. physics steps owed by the scaled time
    owedPhysics_ = std::min(owedPhysics_ + t.deltaTime, static_cast<double>(t.maximumDeltaTime));
    // Owing 0.05 s with steps of 0.02 runs two steps and carries 0.01 over, a stepFraction of 0.5.
    // The 1e-7 lets a step that rounding left a hair short run now instead of a frame late.
    // fixedDeltaTime must be above zero, as subtracting it is what ends the loop.
    while (owedPhysics_ + 1e-7 >= t.fixedDeltaTime) {
        owedPhysics_ -= t.fixedDeltaTime;
        PhysicsStep();
    }
    t.stepFraction = static_cast<float>(owedPhysics_ / t.fixedDeltaTime);

    // 3. frame updates
    RunPendingStarts();
    // A component enabled during this pass has not had its Start yet; the started_ check holds its
    // Update back until the next RunPendingStarts has called it.
    lists_->ForEach(ComponentLists::kUpdate, [](Component* c) {
        if (c->started_) c->Update();
    });
    scheduler_->RunDueInvokes(t.time);
    scheduler_->ResumeFrame(t);
    for (auto& m : modules_) m->OnFrameTweens();

    // 4. late updates
    lists_->ForEach(ComponentLists::kLate, [](Component* c) {
        if (c->started_) c->LateUpdate();
    });

    // 5. rendering
    for (auto& m : modules_) m->OnRender();

    // 6. end of frame
    EndOfFrame();
    // Counted last, so all phases of a frame, its destroys and loads included, see the same
    // number.
    ++t.frameCount;
}

// One fixed step. fixedTime moves first, so callbacks read the time of the step they are in.
// Waiting Starts run before FixedUpdate, and OnPhysicsStep comes last, after the game has had its
// say.
void Engine::PhysicsStep() {
    TimeState& t = time_;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    for (auto& m : modules_) m->OnPhysicsStepBegin();
    RunPendingStarts();
    lists_->ForEach(ComponentLists::kFixed, [](Component* c) {
        if (c->started_) c->FixedUpdate();
    });
    scheduler_->ResumeFixed();
    for (auto& m : modules_) m->OnPhysicsStepTweens(t.fixedDeltaTime);
    for (auto& m : modules_) m->OnPhysicsStep(t.fixedDeltaTime);
    t.inFixedStep = false;
}

// A quit is noticed between frames; the frame that asked for it runs to its end.
void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) Frame();
}

// Counts real time, whatever the time scale. The 1e-6 absorbs rounding in the sum: asked for 1
// second from zero, a realtime of 0.9999999 ends the loop instead of costing one more frame.
void Engine::RunSeconds(float seconds) {
    const double end = time_.realtime + seconds - 1e-6;
    while (time_.realtime < end && !quit_) Frame();
}

// Destroys go first, so what the frame discarded is gone before a new scene wakes. A Destroy
// called while a scene activates therefore waits for a later end of frame.
void Engine::EndOfFrame() {
    ProcessDestroys();
    ProcessLoads();
    for (auto& m : modules_) m->OnEndOfFrame();
}

// Only notes the target and when it is due; the object stays usable until the end of the frame.
// The delay runs on scaled time, so a time scale of 0 holds it, and a negative one counts as 0.
void Engine::Destroy(GameObject* object, float delay) {
    if (object) destroys_.push_back({object->handle(), time_.time + std::max(0.0f, delay)});
}

// As for objects, but a Transform is refused: the tree walks in this engine reach objects through
// it.
void Engine::Destroy(Component* component, float delay) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        spdlog::error("Destroy: a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    destroys_.push_back({component->handle(), time_.time + std::max(0.0f, delay)});
}

// Targets are kept as handles and looked up only when reached, because one may already have died,
// with its parent for instance. After 64 passes whatever callbacks are still adding stays queued
// for the next frame, so they cannot hold this one for good.
void Engine::ProcessDestroys() {
    // Destroy callbacks may destroy more: loop until the due list is empty.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<Handle> due;
        std::vector<PendingDestroy> later;
        for (const auto& d : destroys_) {
            if (d.due <= time_.time + 1e-9) {
                due.push_back(d.target);
            } else {
                later.push_back(d);
            }
        }
        // Replaced before any callback runs: a Destroy made from one is added to this new list and
        // is picked up by the next pass if already due.
        destroys_ = std::move(later);
        if (due.empty()) return;
        for (Handle h : due) {
            Object* o = ObjectRegistry::Lookup(h);
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                DestroyNow(g);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyNow(c);
            }
        }
    }
}

// The component is disabled while still whole, then marked, then told. OnDestroy goes only to one
// that was awoken, so it pairs with an earlier awakening.
void Engine::DestroyNow(Component* c) {
    if (c->destroyed_) return;
    GameObject* g = c->gameObject_;
    scheduler_->KillHost(c);
    if (c->enabledCalled_) g->DisableComponent(c);
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    // Searched for after the callbacks, which may have changed the list and would have spoiled an
    // earlier iterator. Once erased, `c` must not be used.
    auto& list = g->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            list.erase(it);
            break;
        }
    }
}

// Destroys the whole tree below `g` in stages: collect, deactivate, mark, tell, unlink, free. Each
// stage covers the full subtree before the next, so no callback meets a relative that is already
// freed.
void Engine::DestroyNow(GameObject* g) {
    if (g->destroyed_) return;
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{g->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        // Pushed in reverse so that children pop in their own order, parents first. For A with
        // children B and C, and D under B, the list is A, B, D, C; OnDestroy below goes backwards,
        // C, D, B, A, so children hear before their parents.
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* o : subtree) o->dying_ = true;
    if (g->live_ && g->activeInHierarchy()) g->DeactivateTree();
    // Comes after the deactivation, so that work its callbacks gave the scheduler is covered as
    // well.
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        for (auto& c : o->components_) scheduler_->KillHost(c.get());
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        for (auto& c : (*it)->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    }
    Transform* t = g->transform();
    // The parent lives on and would otherwise keep a pointer to a freed transform.
    if (t->parent_) {
        auto& siblings = t->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->parent_ = nullptr;
    }
    // Fetched before the loop because `g` is first in the subtree: it is freed by the first
    // Release, and must not be read after that.
    Scene* scene = g->scene();
    for (GameObject* o : subtree) {
        o->transform()->parent_ = nullptr;
        o->transform()->children_.clear();
        if (scene) scene->Release(o);  // the unique_ptr dies here
    }
}

// Moves the entire tree the object belongs to, from its topmost parent down, since a tree cannot
// be split between scenes. Nothing happens if it is persistent already or in no scene.
void Engine::DontDestroyOnLoad(GameObject* object) {
    Transform* root = object->transform()->root();
    GameObject* top = root->gameObject();
    Scene* from = top->scene();
    if (!from || from == persistent_.get()) return;
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        for (Transform* c : t->children_) stack.push_back(c);
    }
    // Ownership passes straight from one scene to the other; the objects are neither destroyed nor
    // woken again by this.
    for (GameObject* g : subtree) persistent_->Adopt(from->Release(g));
}

// Visits live, undestroyed objects, the persistent scene last. It goes by index and rereads the
// size, so `fn` may create objects; those appended are reached too.
void Engine::ForEachObject(const std::function<void(GameObject*)>& fn) const {
    auto visit = [&](const Scene* s) {
        for (std::size_t i = 0; i < s->objects_.size(); ++i) {
            GameObject* g = s->objects_[i].get();
            if (!g->destroyed_ && g->live_) fn(g);
        }
    };
    for (std::size_t i = 0; i < scenes_.size(); ++i) visit(scenes_[i].get());
    visit(persistent_.get());
}

// Reads build.json, where a scene's place in the array is its build index. The list is filled
// aside and swapped in only when every entry is good, so a failure leaves the previous one in
// place.
LoadResult Engine::LoadBuildList() {
    const std::string path = AssetPath("build.json");
    std::ifstream in(path);
    if (!in) return LoadResult::Fail(path + ": cannot open the build list");
    // With exceptions off, bad JSON comes back as a discarded value, checked next.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return LoadResult::Fail(path + ": not valid JSON");
    if (!j.contains("scenes") || !j["scenes"].is_array())
        return LoadResult::Fail(path + ": expected {\"scenes\": [{\"name\": ..., \"path\": ...}]}");
    std::vector<BuildEntry> list;
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& e = j["scenes"][i];
        if (!e.is_object() || !e.contains("name") || !e.contains("path") ||
            !e["name"].is_string() || !e["path"].is_string())
            return LoadResult::Fail(path + ":/scenes/" + std::to_string(i) +
                                    ": needs string \"name\" and \"path\"");
        list.push_back({e["name"].get<std::string>(), e["path"].get<std::string>()});
    }
    buildList_ = std::move(list);
    return LoadResult::Ok();
}

// Finds the first entry with this name and hands over to the index form. An unknown name gives an
// operation that is already done and carries the error, so a caller waiting on it does not wait
// forever.
std::shared_ptr<AsyncOperation> Engine::LoadScene(const std::string& name, LoadSceneMode mode,
                                                  bool async) {
    if (buildList_.empty()) {
        if (const LoadResult r = LoadBuildList(); r.failed()) spdlog::error("{}", r.message());
    }
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name) return LoadScene(static_cast<int>(i), mode, async);
    }
    auto op = std::make_shared<AsyncOperation>();
    op->result_ = LoadResult::Fail("scene \"" + name + "\" is not in the build list");
    op->done_ = true;
    spdlog::error("LoadScene: {}", op->result_.message());
    NotifyLoadFailed({name, ""}, op->result_);
    return op;
}

// Checks the index and queues the load; nothing is read until ProcessLoads.
std::shared_ptr<AsyncOperation> Engine::LoadScene(int buildIndex, LoadSceneMode mode, bool async) {
    if (buildList_.empty()) {
        if (const LoadResult r = LoadBuildList(); r.failed()) spdlog::error("{}", r.message());
    }
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        op->result_ = LoadResult::Fail("scene build index " + std::to_string(buildIndex) +
                                       " is out of range");
        op->done_ = true;
        spdlog::error("LoadScene: {}", op->result_.message());
        NotifyLoadFailed({"#" + std::to_string(buildIndex), ""}, op->result_);
        return op;
    }
    (void)async;  // both kinds load at the end of the frame; async ones may hold activation
    // The queue and the caller share `op`, which is how progress and result get back. The last
    // flag asks for a failure to be logged, as the caller may not look.
    loads_.push_back({buildIndex, mode, op, nullptr, false, true});
    return op;
}

// Loads before returning, and gives the failure back unlogged. The load goes to the front of the
// queue, but ProcessLoads then handles the other waiting loads too: with B and C queued, the order
// is this one, B, C.
LoadResult Engine::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (buildList_.empty()) {
        if (LoadResult r = LoadBuildList(); r.failed()) return r;
    }
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name != name) continue;
        auto op = std::make_shared<AsyncOperation>();
        PendingLoad load{static_cast<int>(i), mode, op, nullptr, false, false};
        loads_.insert(loads_.begin(), std::move(load));
        ProcessLoads();
        return op->result_;
    }
    return LoadResult::Fail("scene \"" + name + "\" is not in the build list");
}

// Takes each load through building, an optional hold, and activation. Old scenes are unloaded only
// once the new one has been built, so a failed Single load leaves the game where it was.
void Engine::ProcessLoads() {
    std::vector<PendingLoad> pending;
    // Loads requested by callbacks from here on land in the emptied loads_ and wait for the next
    // call.
    pending.swap(loads_);
    std::vector<PendingLoad> keep;
    for (auto& load : pending) {
        if (!load.parsed) {
            const BuildEntry& entry = buildList_[load.buildIndex];
            // A scene built ahead by PrepareScene saves reading the file. It also leaves prepared_
            // here, so unloading its owner below cannot drop it.
            load.built = TakePrepared(load.buildIndex);
            LoadResult built = LoadResult::Ok();
            if (!load.built) {
                load.built = std::make_unique<Scene>(entry.name, load.buildIndex, entry.path);
                built = SceneReader::Build(*load.built, entry.path);
            }
            load.parsed = true;
            if (built.failed()) {
                if (load.logFailure) spdlog::error("{}", built.message());
                load.op->result_ = std::move(built);
                load.op->done_ = true;
                load.op->progress_ = 1.0f;
                NotifyLoadFailed(entry, load.op->result_);
                continue;
            }
            // 0.9 stands for built but not activated; 1 comes with activation or failure.
            load.op->progress_ = 0.9f;
        }
        // Held back by the caller. With `parsed` set, later calls skip the building and only ask
        // this again.
        if (!load.op->allowSceneActivation) {
            keep.push_back(std::move(load));
            continue;
        }
        // Activation.
        if (load.mode == LoadSceneMode::Single) {
            while (!scenes_.empty()) UnloadNow(scenes_.back().get());
        }
        Scene* scene = load.built.get();
        scenes_.push_back(std::move(load.built));
        scene->loaded_ = true;
        // An additive scene becomes active only when there is no active one.
        if (load.mode == LoadSceneMode::Single || !active_) active_ = scene;
        // A copy, since callbacks during activation may add or remove roots.
        const std::vector<Transform*> roots = scene->roots_;
        // All trees are made live before the first is activated, so a callback in the first root
        // can already find objects under the last one.
        for (Transform* r : roots) r->gameObject()->SetLiveTree(true);
        for (Transform* r : roots) {
            if (r->gameObject()->activeSelf()) r->gameObject()->ActivateTree();
        }
        load.op->progress_ = 1.0f;
        load.op->done_ = true;
        // Copied so that a listener may add or remove listeners; one removed during the round is
        // still called in it.
        const auto listeners = loadedListeners_;
        for (const auto& [id, fn] : listeners) fn(scene, load.mode);
    }
    for (auto& k : keep) loads_.push_back(std::move(k));
}

// Works at once, not at the end of the frame. Null and the persistent scene are ignored.
void Engine::UnloadScene(Scene* scene) {
    if (scene && scene != persistent_.get()) UnloadNow(scene);
}

// Modules are told while the scene's objects still exist; then the objects go, then the scene
// itself.
void Engine::UnloadNow(Scene* scene) {
    // A prepared scene does not outlive the scene it was prepared for.
    std::erase_if(prepared_, [scene](const PreparedLoad& p) { return p.owner == scene; });
    for (auto& m : modules_) m->OnSceneUnloading(*scene);
    const std::vector<Transform*> roots = scene->roots_;
    for (Transform* r : roots) DestroyNow(r->gameObject());
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
        if (it->get() == scene) {
            scenes_.erase(it);
            break;
        }
    }
    // The oldest scene left takes over, or none.
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

int Engine::BuildIndexOf(const std::string& name) {
    if (buildList_.empty()) {
        if (const LoadResult r = LoadBuildList(); r.failed()) spdlog::error("{}", r.message());
    }
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Builds a scene ahead of its load without making it live or activating it. `owner` is kept by
// address, to be matched when it unloads.
LoadResult Engine::PrepareScene(const std::string& name, const Scene& owner) {
    // Keeps at most one prepared scene per name. It goes first, so a failure below leaves none,
    // not the earlier one.
    DropPreparedScene(name);
    const int index = BuildIndexOf(name);
    if (index < 0) return LoadResult::Fail("scene \"" + name + "\" is not in the build list");
    const BuildEntry& entry = buildList_[static_cast<std::size_t>(index)];
    auto built = std::make_unique<Scene>(entry.name, index, entry.path);
    // The same build as a load's; a failure leaves nothing (the builder discards its part).
    LoadResult r = SceneReader::Build(*built, entry.path);
    if (r.failed()) return r;
    prepared_.push_back({index, std::move(built), &owner});
    return r;
}

// The pointer is borrowed: it lasts until the scene is loaded, dropped, or its owner unloads.
Scene* Engine::PreparedScene(const std::string& name) const {
    for (const PreparedLoad& p : prepared_) {
        if (p.built->name() == name) return p.built.get();
    }
    return nullptr;
}

void Engine::DropPreparedScene(const std::string& name) {
    std::erase_if(prepared_, [&name](const PreparedLoad& p) { return p.built->name() == name; });
}

std::unique_ptr<Scene> Engine::TakePrepared(int buildIndex) {
    for (auto it = prepared_.begin(); it != prepared_.end(); ++it) {
        if (it->buildIndex != buildIndex) continue;
        // Moved out before the erase, which would destroy the scene with its entry.
        std::unique_ptr<Scene> out = std::move(it->built);
        prepared_.erase(it);
        return out;
    }
    return nullptr;
}

// Both kinds of listener draw ids from one counter, so an id belongs to one listener only. The
// value stored is the one returned, and the counter then moves on.
int Engine::AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> listener) {
    loadedListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Engine::RemoveSceneLoadedListener(int id) {
    std::erase_if(loadedListeners_, [id](const auto& p) { return p.first == id; });
}

int Engine::AddSceneLoadFailedListener(
    std::function<void(const BuildEntry&, const LoadResult&)> listener) {
    failedListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Engine::RemoveSceneLoadFailedListener(int id) {
    std::erase_if(failedListeners_, [id](const auto& p) { return p.first == id; });
}

void Engine::NotifyLoadFailed(const BuildEntry& entry, const LoadResult& result) {
    const auto listeners = failedListeners_;
    for (const auto& [id, fn] : listeners) fn(entry, result);
}

// ---- Instantiate

namespace {
// First pass of Instantiate: copies objects, transforms and components, but no fields, since a
// field may point at a child not copied yet. ctx.map leads from each original's handle to its
// copy, and `pairs` lists the components whose fields are still to be filled.
GameObject* CopyTree(GameObject* src, Scene* scene, Transform* parent, CopyContext& ctx,
                     std::vector<std::pair<Component*, const Component*>>& pairs) {
    GameObject* dst = scene->CreateObject(src->name, nullptr);
    dst->tag = src->tag;
    dst->layer = src->layer;
    if (parent) dst->transform()->SetParent(parent, false);
    dst->transform()->SetLocalPosition(src->transform()->localPosition());
    dst->transform()->SetLocalRotation(src->transform()->localRotation());
    dst->transform()->SetLocalScale(src->transform()->localScale());
    ctx.map[src->handle()] = dst;
    ctx.map[src->transform()->handle()] = dst->transform();
    for (const auto& c : src->components()) {
        // The new object has its own transform already, and a component without type information
        // cannot be created by type.
        if (c.get() == src->transform() || !c->type()) continue;
        Component* copy = dst->AddComponent(*c->type());
        if (!copy) continue;
        copy->SetEnabled(c->enabled());
        ctx.map[c->handle()] = copy;
        pairs.emplace_back(copy, c.get());
    }
    for (Transform* child : src->transform()->children()) {
        GameObject* cc = CopyTree(child->gameObject(), scene, dst->transform(), ctx, pairs);
        cc->SetActive(child->gameObject()->activeSelf());
    }
    return dst;
}
}  // namespace

// The copy goes to the parent's scene, else to the original's if that is loaded and not the
// persistent one, else to the active scene. An original in a prepared scene thus gets its copy in
// the active one.
GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->gameObject()->scene()
                          : (original->scene() && original->scene()->isLoaded() &&
                                     original->scene() != engine.persistentScene()
                                 ? original->scene()
                                 : engine.activeScene());
    if (!scene) scene = engine.CreateScene("Untitled");
    // Build the copy unattached and inactive, fill its fields, then let it come alive.
    GameObject* holder = scene->CreateObject("(instantiate)", nullptr);
    // Inactive, so that components added below it do not wake before their fields are filled.
    holder->SetActive(false);
    CopyContext ctx;
    std::vector<std::pair<Component*, const Component*>> pairs;
    GameObject* copy = CopyTree(original, scene, holder->transform(), ctx, pairs);
    for (auto& [dst, src] : pairs) {
        // By now the map covers the full tree, so references inside it can be turned to the
        // copies, forward ones included.
        for (const FieldInfo* f : dst->type()->AllFields()) f->copy(dst, src, ctx);
    }
    copy->name = original->name + "(Clone)";
    copy->SetActive(original->activeSelf());
    copy->transform()->SetParent(parent, false);
    // Leaving the holder kept only local values. For an original at local x 2 under an unrotated,
    // unscaled parent at x 10, the copy stands at 2 until this puts it at 12. The scale stays the
    // local one.
    if (!parent) {
        copy->transform()->SetPosition(original->transform()->position());
        copy->transform()->SetRotation(original->transform()->rotation());
    }
    // Empty by now, as the copy has moved out; it goes at the end of the frame.
    engine.Destroy(holder);
    return copy;
}

// The given pose replaces the one the shorter form chose; the scale is left as copied.
GameObject* Instantiate(GameObject* original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    GameObject* copy = Instantiate(original, parent);
    if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;
}

// ---- SceneManager facade

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // The operation is dropped here, so a failure shows only in the log and to the load-failed
    // listeners.
    Engine::Current().LoadScene(name, mode, false);
}
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    Engine::Current().LoadScene(buildIndex, mode, false);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    // The load starts at the end of the frame, which leaves the caller time to clear
    // allowSceneActivation on the result.
    return Engine::Current().LoadScene(name, mode, true);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Engine::Current().LoadScene(buildIndex, mode, true);
}
Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
// Reads the build list if it is still empty; when that fails the count is 0.
int SceneManager::sceneCountInBuildSettings() {
    Engine& e = Engine::Current();
    if (e.buildList().empty()) {
        if (const LoadResult r = e.LoadBuildList(); r.failed()) spdlog::error("{}", r.message());
    }
    return static_cast<int>(e.buildList().size());
}

}  // namespace zelvo::engine
