#pragma once
// The real front-end scenes from assets/ (launch, consent gate, menu, level selection, the
// loader) on a headless engine with an in-memory store and an online device: a test starts
// where the program does, taps buttons through the input layer at their place on the screen,
// and runs game time until the scene it waits for is on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Reachability.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/LoadingManager.h"
#include "support/LoadAssert.h"
#include "support/SceneWorld.h"

namespace zelvo::game::test {

inline engine::EngineConfig FrontEndConfig() {
    engine::EngineConfig c;
    c.assetsDir = ZELVO_ASSETS_DIR;
    c.options["prefs"] = ":memory:";
    return c;
}

class FrontEndWorld : public SceneWorld {
public:
    FrontEndWorld() : SceneWorld(FrontEndConfig()) {
        EXPECT_LOADED(engine.LoadBuildList());
        engine::Reachability::SetOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
    }

    // Starts at build index 0, as the program does.
    void Launch() { ASSERT_LOADED(engine.LoadSceneNow(engine.buildList().front().name)); }
    void Open(const std::string& scene) { ASSERT_LOADED(engine.LoadSceneNow(scene)); }

    std::string SceneName() const {
        return engine.activeScene() ? engine.activeScene()->name() : std::string("<none>");
    }
    // Frames until `done` holds or `seconds` of frame time have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.Frame();
        }
        return done();
    }
    bool WaitForScene(const std::string& name, float seconds) {
        return RunUntil([&] { return SceneName() == name; }, seconds);
    }

    // The persistent loader's screen is up.
    bool LoadingShown() const {
        const LoadingManager* lm = LoadingManager::Existing();
        return lm && lm->canvas && lm->canvas->activeInHierarchy();
    }

    // A finger down and up on the middle of the object's rectangle, a frame apart.
    ::testing::AssertionResult Tap(const std::string& path) {
        engine::GameObject* go = Find(path);
        if (!go || !go->activeInHierarchy())
            return ::testing::AssertionFailure() << path << " is not on screen";
        auto* rt = go->GetComponent<engine::RectTransform>();
        if (!rt) return ::testing::AssertionFailure() << path << " has no RectTransform";
        engine::Vec3 c[4];
        rt->GetWorldCorners(c);
        const engine::Vec2 at((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
        auto* input = engine.GetModule<engine::InputSystem>();
        input->PointerDown(kFinger, at);
        engine.Frame();
        input->PointerUp(kFinger, at);
        engine.Frame();
        engine.Frame();
        return ::testing::AssertionSuccess();
    }

    static constexpr int kFinger = 7;
};

}  // namespace zelvo::game::test
