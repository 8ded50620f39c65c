#pragma once
// A headless engine on the level fixtures (tests/fixtures/level): the gameplay scene
// "level_cycle" with 20 copies of the fixture course, "menu" at build index 1 and
// "fixture_course" with one course. Visits load a scene as the game does and step frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/level/AppLaunch.h"
#include "game/level/LevelManager.h"

namespace zelvo::game::test {

inline engine::EngineConfig LevelFixtureConfig() {
    engine::EngineConfig c;
    c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/level";
    return c;
}

class LevelWorld {
public:
    LevelWorld() { AppLaunch::WelComeOn = true; }  // a fresh launch for every test

    // Loads `scene` now, as the start of a visit; its objects wake at once.
    void Visit(const std::string& scene = "level_cycle") {
        ASSERT_EQ(engine.LoadSceneNow(scene), "");
    }
    LevelManager* lm() const { return LevelManager::Existing(); }
    engine::GameObject* Find(const std::string& path) const {
        return engine.activeScene() ? engine.activeScene()->FindPath(path) : nullptr;
    }
    bool Active(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->activeSelf();
    }
    std::string TextOf(const std::string& path) const {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    engine::GameObject* Course(int i) const { return Find("/Courses/Course" + std::to_string(i)); }
    // Index of the one active course, -1 for none, -2 for more than one.
    int ActiveCourse() const {
        int found = -1;
        for (int i = 0; Course(i); ++i) {
            if (Course(i)->activeSelf()) found = found == -1 ? i : -2;
        }
        return found;
    }
    void Seconds(float s) { engine.RunSeconds(s); }
    // -1 stands for an absent key.
    static int Pref(const std::string& key) { return engine::PlayerPrefs::GetInt(key, -1); }
    static void SetPref(const std::string& key, int v) { engine::PlayerPrefs::SetInt(key, v); }

    engine::Engine engine{LevelFixtureConfig()};
};

}  // namespace zelvo::game::test
