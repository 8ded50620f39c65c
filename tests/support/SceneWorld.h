#pragma once
// What every gameplay test world shares: a headless engine on some assets folder, the
// level manager of the visit, objects by scene path, texts, the run of game time and the
// store. Each test folder's world adds its scene, its fixtures and its helpers.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/level/AppLaunch.h"
#include "game/level/LevelManager.h"
#include "game/rewards/WheelManager.h"

namespace zelvo::game::test {

class SceneWorld {
public:
    // A fresh app launch for every world, as the program starts.
    explicit SceneWorld(const engine::EngineConfig& config) : engine(config) {
        AppLaunch::WelComeOn = true;
        WheelManager::spiner = false;
    }

    // A headless engine on the fixture folder tests/fixtures/<folder>.
    static engine::EngineConfig Fixture(const std::string& folder) {
        engine::EngineConfig c;
        c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/" + folder;
        return c;
    }

    LevelManager* lm() const { return LevelManager::Existing(); }
    engine::GameObject* Find(const std::string& path) const {
        return engine.activeScene() ? engine.activeScene()->FindPath(path) : nullptr;
    }
    // The object is there and its own flag is on (its parents may be hidden).
    bool ActiveSelf(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->activeSelf();
    }
    // The object is there and shown, its parents included.
    bool Shown(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    void Seconds(float s) { engine.RunSeconds(s); }
    // -1 stands for an absent key.
    static int Pref(const std::string& key) { return engine::PlayerPrefs::GetInt(key, -1); }
    static void SetPref(const std::string& key, int v) { engine::PlayerPrefs::SetInt(key, v); }

    engine::Engine engine;
};

}  // namespace zelvo::game::test
