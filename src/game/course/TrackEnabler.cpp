#include "game/course/TrackEnabler.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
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

}  // namespace zelvo::game
