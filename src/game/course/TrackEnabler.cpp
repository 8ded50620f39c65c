#include "game/course/TrackEnabler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/course/AditiveSceLoader.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(TrackEnabler, engine::Component) { ZELVO_FIELDS(sceneName); }

void TrackEnabler::Start() { StartCoroutine(LoadOnTop(*this, sceneName)); }

engine::Task TrackEnabler::LoadOnTop(const engine::Component& owner, std::string scene) {
    if (scene.empty()) {
        SceneData::Error(owner, "sceneName is not set");
        co_return;
    }
    // An unknown name is reported by the scene loader, with the name.
    engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
    co_await engine::WaitForSeconds(0.2f);
}

namespace {
// Whether `c` starts when `course` is shown: enabled, on an object active in itself, as are
// the objects between it and the course (the course itself is still inactive).
bool StartsWith(const engine::Component& c, const engine::GameObject& course) {
    if (!c.enabled()) return false;
    for (const engine::GameObject* g = c.gameObject(); g && g != &course; g = g->parentObject()) {
        if (!g->activeSelf()) return false;
    }
    return true;
}
}  // namespace

std::vector<std::string> TrackEnabler::PrepareScenesOf(const engine::GameObject& course) {
    std::vector<std::string> names;
    if (!course.scene()) return names;
    for (const TrackEnabler* t : course.GetComponentsInChildren<TrackEnabler>(true)) {
        if (StartsWith(*t, course)) names.push_back(t->sceneName);
    }
    for (const AditiveSceLoader* a : course.GetComponentsInChildren<AditiveSceLoader>(true)) {
        if (StartsWith(*a, course)) names.push_back(a->sceneName);
    }
    engine::Engine& engine = engine::Engine::Current();
    engine::Renderer* renderer = engine::Renderer::Current();
    std::vector<std::string> held;
    for (const std::string& name : names) {
        if (name.empty() || std::find(held.begin(), held.end(), name) != held.end()) continue;
        if (const engine::LoadResult r = engine.PrepareScene(name, *course.scene()); r.failed()) {
            // Said once, by the load at the course's first frame, where it always was.
            spdlog::debug("scene \"{}\" not read ahead: {}", name, r.message());
            continue;
        }
        held.push_back(name);
        if (!renderer) continue;
        for (engine::GameObject* root : engine.PreparedScene(name)->GetRootGameObjects())
            renderer->Prepare(root);
    }
    return held;
}

}  // namespace zelvo::game
