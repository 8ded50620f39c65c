#pragma once
// The real gameplay scene "zelvo_ball" from assets/ on a headless engine with the autopilot
// switched on, as `zelvo-ball --headless --bot` (or --bot-forward) runs it: the stored level
// index picks the course, and frames run until the bot has reported the courses it played.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bot/BotModule.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"
#include "support/LoadAssert.h"
#include "support/SceneWorld.h"

namespace zelvo::game::test {

inline engine::EngineConfig BotConfig(const std::string& mode, std::uint64_t seed = 0) {
    engine::EngineConfig c;
    c.assetsDir = ZELVO_ASSETS_DIR;
    c.seed = seed;
    c.options["prefs"] = ":memory:";
    c.options["bot"] = mode;
    return c;
}

class BotWorld : public SceneWorld {
public:
    // `mode`: "1" steers like a machine, "casual" like a person, "forward" only swipes up.
    explicit BotWorld(const std::string& mode, std::uint64_t seed = 0)
        : SceneWorld(BotConfig(mode, seed)) {
        EXPECT_LOADED(engine.LoadBuildList());
    }

    // Plays from the course with stored index `level` until the bot has reported `courses`
    // results or `maxSeconds` of game time have passed.
    void Play(int level, std::size_t courses = 1, float maxSeconds = 150.0f) {
        Start(level);
        const auto frames = static_cast<int>(maxSeconds * courses / engine.config().frameSeconds);
        for (int i = 0; i < frames && pilot()->results().size() < courses; ++i) engine.Frame();
    }
    // Loads the gameplay scene on the course with stored index `level`.
    void Start(int level) {
        engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, level);
        ASSERT_LOADED(engine.LoadSceneNow("zelvo_ball"));
        ASSERT_NE(pilot(), nullptr) << "the bot option made no pilot";
    }

    BotPilot* pilot() const {
        auto* module = engine.GetModule<BotModule>();
        return module ? module->pilot() : nullptr;
    }
    const std::vector<BotPilot::CourseResult>& results() const { return pilot()->results(); }
    bool Active(const std::string& path) const { return Shown(path); }
};

}  // namespace zelvo::game::test
