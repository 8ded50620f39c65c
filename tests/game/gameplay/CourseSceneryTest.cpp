// Course 1's scenery is a scene of its own, loaded on top of the gameplay scene when the
// course is shown and gone with the visit.
#include <gtest/gtest.h>

#include <string>

#include "GameplayWorld.h"
#include "engine/scene/SceneLoader.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

int SceneryScenes(const engine::Engine& engine) {
    int n = 0;
    for (const auto& s : engine.scenes()) n += s->name() == "course_01_scenery" ? 1 : 0;
    return n;
}

TEST(CourseScenery, ComesWithCourseOneAndGoesWithItsVisit) {
    GameplayWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 0);
    w.Visit();
    w.Seconds(2.0f);
    ASSERT_EQ(SceneryScenes(w.engine), 1);
    EXPECT_EQ(w.engine.activeScene()->name(), "zelvo_ball");
    const engine::Ref<engine::GameObject> islands(w.engine.scenes().back()->FindPath("/Islands"));
    ASSERT_TRUE(islands);

    w.SetPref(PrefKeys::kCurrentLevel, 1);  // course 2 has no scenery
    w.Visit();
    w.Seconds(2.0f);
    EXPECT_FALSE(islands);
    EXPECT_EQ(SceneryScenes(w.engine), 0);

    w.SetPref(PrefKeys::kCurrentLevel, 0);
    w.Visit();
    w.Seconds(2.0f);
    EXPECT_EQ(SceneryScenes(w.engine), 1) << "one copy per visit";
    EXPECT_TRUE(w.sink->lines.empty()) << w.sink->lines.front();
}

constexpr const char* kScenery = "course_01_scenery";

struct SceneryLoad {
    long long frame = -1;  // the frame whose end loaded it
    std::string dump;      // its objects, components and fields two seconds into the visit
};

// A visit to course 1, its scenery read ahead during the load as the game does or dropped
// right after it (its load at the course's first frame then reads the file).
SceneryLoad VisitCourseOne(bool readAhead) {
    GameplayWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 0);
    w.Visit();
    engine::Scene* held = w.engine.PreparedScene(kScenery);
    EXPECT_NE(held, nullptr) << "read while the visit loads";
    const engine::Ref<engine::GameObject> heldIslands(held ? held->FindPath("/Islands") : nullptr);
    if (!readAhead) w.engine.DropPreparedScene(kScenery);
    SceneryLoad out;
    w.engine.AddSceneLoadedListener([&](engine::Scene* s, engine::LoadSceneMode mode) {
        EXPECT_EQ(mode, engine::LoadSceneMode::Additive);
        if (s->name() == kScenery) out.frame = w.engine.time().frameCount;
    });
    w.Seconds(2.0f);
    EXPECT_EQ(SceneryScenes(w.engine), 1);
    EXPECT_EQ(w.engine.PreparedScene(kScenery), nullptr) << "taken by the load, or dropped";
    const engine::Scene* scenery = w.engine.scenes().back().get();
    if (readAhead) {
        EXPECT_EQ(heldIslands.Get(), scenery->FindPath("/Islands")) << "the held ones";
    }
    out.dump = engine::SceneLoader::DumpScene(*scenery);
    EXPECT_TRUE(w.sink->lines.empty()) << w.sink->lines.front();
    return out;
}

TEST(CourseScenery, ReadAheadIsWhatItsLoadAtTheCourseStartWouldRead) {
    const SceneryLoad live = VisitCourseOne(false);
    const SceneryLoad ahead = VisitCourseOne(true);
    EXPECT_GT(live.frame, 0);
    EXPECT_EQ(ahead.frame, live.frame) << "loaded in the same frame";
    EXPECT_EQ(ahead.dump, live.dump);
}

TEST(CourseScenery, WhatWasReadAheadGoesWhenAnotherCourseIsShownOrTheVisitEnds) {
    GameplayWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 0);
    w.Visit();
    ASSERT_NE(w.engine.PreparedScene(kScenery), nullptr);
    w.lm()->CurrentLevel = 1;  // course 2 is shown instead
    w.Seconds(2.0f);
    EXPECT_EQ(w.engine.PreparedScene(kScenery), nullptr);
    EXPECT_EQ(SceneryScenes(w.engine), 0);

    w.SetPref(PrefKeys::kCurrentLevel, 0);
    w.Visit();
    ASSERT_NE(w.engine.PreparedScene(kScenery), nullptr);
    w.SetPref(PrefKeys::kCurrentLevel, 1);
    w.Visit();  // before course 1 was shown
    EXPECT_EQ(w.engine.PreparedScene(kScenery), nullptr);
    w.Seconds(2.0f);
    EXPECT_EQ(SceneryScenes(w.engine), 0);
    EXPECT_TRUE(w.sink->lines.empty()) << w.sink->lines.front();
}

}  // namespace
}  // namespace zelvo::game::test
