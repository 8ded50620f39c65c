// Bad scene data of the level cycle: each problem gives one error naming the component, the
// object and the field, the step is skipped and the game goes on; the static scene checks
// for --check-assets report the same problems before anything runs.
#include <gtest/gtest.h>

#include <functional>

#include "LevelWorld.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/SceneChecks.h"
#include "game/state/PrefKeys.h"
#include "support/LoadAssert.h"

namespace zelvo::game::test {
namespace {

using engine::LogCapture;

struct BadDataCase {
    const char* name;
    int level;
    std::function<void(LevelWorld&)> spoil;  // after the scene loaded, before its first frame
    std::function<void(LevelWorld&)> act;    // what runs into the problem
    const char* error;
};

class BadSceneData : public ::testing::TestWithParam<BadDataCase> {};

TEST_P(BadSceneData, LogsOneErrorAndSkipsTheStep) {
    const BadDataCase& c = GetParam();
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, c.level);
    w.Visit();
    c.spoil(w);
    LogCapture log;
    c.act(w);
    w.Seconds(1.0f);  // the game keeps running
    EXPECT_EQ(log.Count(c.error), 1) << [&] {
        std::string all;
        for (const auto& l : log.Lines()) all += l + "\n";
        return all;
    }();
}

const auto kFrames = [](LevelWorld& w) { w.Seconds(1.0f); };

INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneData,
    ::testing::Values(
        BadDataCase{"ThreeDots", 0, [](LevelWorld& w) { w.lm()->levelsSequence.resize(3); },
                    kFrames,
                    "LevelManager on /LevelManager: levelsSequence has 3 entries, 4 needed"},
        BadDataCase{
            "DotWithoutLabel", 0,
            [](LevelWorld& w) { engine::Destroy(w.Find("/GameCanvas/Sequence/Dot1/Label")); },
            [](LevelWorld& w) {
                w.engine.Frame();  // the destroy lands at the end of this frame
                w.lm()->SetSequence();
            },
            "LevelManager on /LevelManager: levelsSequence[1] (/GameCanvas/Sequence/Dot1)"
            " needs children 0 to 3 with a Text on child 2"},
        BadDataCase{"TooFewCoursesToDrawFrom", 5, [](LevelWorld& w) { w.lm()->_Levels.resize(3); },
                    kFrames, "LevelManager on /LevelManager: _Levels has 3 entries, index 3 used"},
        BadDataCase{"EmptyCourseEntry", 2, [](LevelWorld& w) { w.lm()->_Levels[2] = nullptr; },
                    kFrames, "LevelManager on /LevelManager: _Levels[2] is not set"},
        BadDataCase{"ShortLevelsData", 3, [](LevelWorld& w) { w.lm()->LevelsData.resize(4); },
                    [](LevelWorld& w) {
                        w.lm()->InitComplete();
                        w.lm()->LevelComplete();
                    },
                    "LevelManager on /LevelManager: LevelsData has 4 entries, index 4 used"},
        BadDataCase{"NoPlayer", 0, [](LevelWorld& w) { w.lm()->player = nullptr; }, kFrames,
                    "LevelManager on /LevelManager: player is not set"},
        BadDataCase{"NoCover", 0, [](LevelWorld& w) { w.lm()->BackScreen = nullptr; }, kFrames,
                    "LevelManager on /LevelManager: BackScreen is not set"}),
    [](const auto& info) { return std::string(info.param.name); });

// Built without starting, as --check-assets builds every scene of the build list.
TEST(SceneChecks, TheFixtureScenesPass) {
    LevelWorld w;
    for (const char* file : {"scenes/level_cycle.json", "scenes/fixture_course.json"}) {
        engine::Scene scene("check", -1, file);
        ASSERT_LOADED(engine::SceneLoader::BuildInto(scene, file));
        EXPECT_EQ(SceneChecks::Run(scene), std::vector<std::string>{}) << file;
    }
}

TEST(SceneChecks, ReportTheLevelManagersProblemsBeforeAnythingRuns) {
    LevelWorld w;
    w.Visit();
    LevelManager* lm = w.lm();
    lm->levelsSequence.resize(3);
    lm->LevelsData.resize(19);
    lm->FollowCamera = nullptr;
    lm->_Levels[4] = nullptr;
    const std::vector<std::string> expected = {
        "LevelManager on /LevelManager: FollowCamera is not set",
        "LevelManager on /LevelManager: _Levels[4] is not set",
        "LevelManager on /LevelManager: LevelsData has 19 entries, 20 needed (one per course)",
        "LevelManager on /LevelManager: levelsSequence has 3 entries, 4 needed",
    };
    EXPECT_EQ(SceneChecks::Run(*w.engine.activeScene()), expected);
}

}  // namespace
}  // namespace zelvo::game::test
