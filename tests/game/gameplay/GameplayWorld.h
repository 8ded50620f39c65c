#pragma once
// The real gameplay scene "zelvo_ball" from assets/, on a headless engine with an in-memory
// store: visits load it as the game does, buttons are pressed as a tap would, and every log
// line at warning level or above is kept so a test can say the visit ran clean.
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/level/LevelManager.h"
#include "support/LoadAssert.h"
#include "support/SceneWorld.h"

namespace zelvo::game::test {

// Collects warnings and errors of the engine's log while it is installed.
class WarningSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (msg.level >= spdlog::level::warn)
            lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

inline engine::EngineConfig GameplayConfig(bool headless = true) {
    engine::EngineConfig c;
    c.assetsDir = ZELVO_ASSETS_DIR;
    c.headless = headless;
    c.options["prefs"] = ":memory:";
    if (!headless) c.options["vsync"] = "0";
    return c;
}

class GameplayWorld : public SceneWorld {
public:
    explicit GameplayWorld(bool headless = true) : SceneWorld(GameplayConfig(headless)) {
        sink = std::make_shared<WarningSink>();
        spdlog::default_logger()->sinks().push_back(sink);
        EXPECT_LOADED(engine.LoadBuildList());
    }
    ~GameplayWorld() {
        auto& sinks = spdlog::default_logger()->sinks();
        std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(sink));
    }

    // Loads the gameplay scene now, as the start of a visit.
    void Visit() { ASSERT_LOADED(engine.LoadSceneNow("zelvo_ball")); }
    // Makes the ad manager (with the analytics objects) as the launch scene does, for a
    // returning player (consent stored, so its start-up chain begins at once); it survives
    // the visits that follow. Call before the first visit.
    void MakeAdManager() {
        SetPref("GDPRConsentAd", 1);
        if (!engine.activeScene()) engine.CreateScene("Launch");
        std::string error;
        ASSERT_NE(engine::SceneLoader::InstantiatePrefab("prefabs/frontend/ads_manager.json",
                                                         nullptr, &error),
                  nullptr)
            << error;
    }
    // Runs until the ad manager has a rewarded video loaded (its first preload comes some
    // seconds after the mediation SDK starts).
    void UntilVideoReady(int seconds = 20) {
        auto ads = [] { return AdmobAdsManager::Instance(); };
        for (int i = 0; i < 60 * seconds && !(ads() && ads()->IsRewardedVideo_Available()); ++i)
            engine.Frame();
        ASSERT_TRUE(ads() && ads()->IsRewardedVideo_Available())
            << "no video after " << seconds << " s";
    }
    // Feeds an input script (the --script format) from now on.
    void Script(const std::string& text) {
        auto script = std::make_unique<engine::ScriptedInput>();
        ASSERT_EQ(script->Parse(text), "");
        engine.GetModule<engine::InputSystem>()->SetScript(std::move(script));
    }
    // A swipe up the middle of the screen `at` seconds after the script starts.
    static std::string SwipeUp(float at) {
        return std::to_string(at) + " swipe 270 600 270 350 0.2\n";
    }

    bool Active(const std::string& path) const { return Shown(path); }
    // A tap on the button: fires only when it is shown and interactable.
    ::testing::AssertionResult Press(const std::string& path) {
        engine::GameObject* go = Find(path);
        if (!go) return ::testing::AssertionFailure() << "no object " << path;
        auto* b = go->GetComponent<engine::Button>();
        if (!b) return ::testing::AssertionFailure() << path << " has no Button";
        if (!go->activeInHierarchy())
            return ::testing::AssertionFailure() << path << " is not shown";
        if (!b->Press()) return ::testing::AssertionFailure() << path << " did not fire";
        return ::testing::AssertionSuccess();
    }
    // A tap on a button of an object that survives scene loads (the sponsored video's close
    // button lives outside the scene).
    static ::testing::AssertionResult PressPersistent(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        if (!go) return ::testing::AssertionFailure() << "no active object " << path;
        auto* b = go->GetComponent<engine::Button>();
        if (!b || !b->Press()) return ::testing::AssertionFailure() << path << " did not fire";
        return ::testing::AssertionSuccess();
    }
    std::shared_ptr<WarningSink> sink;
};

}  // namespace zelvo::game::test
