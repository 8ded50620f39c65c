// Course 1's scenery is a scene of its own, loaded on top of the gameplay scene when the
// course is shown and gone with the visit.
#include <gtest/gtest.h>

#include "GameplayWorld.h"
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

}  // namespace
}  // namespace zelvo::game::test
