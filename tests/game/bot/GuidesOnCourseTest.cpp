// The course progress bar and the guide line on the real gameplay scene, with the skilled
// autopilot driving the first course: the bar fills as the ball goes, it is full at the
// finish, the guide line leads the way on the track, and the finish takes the follower and
// the line away.
#include <gtest/gtest.h>

#include "BotWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Slider.h"
#include "game/course/PathCalculator.h"
#include "game/level/Activity.h"

namespace zelvo::game::test {
namespace {

TEST(GuidesOnCourse, TheBarFillsAlongTheFirstCourseAndTheFinishEndsTheGuide) {
    BotWorld w("1");
    w.Start(0);
    engine::GameObject* bar = w.Find("/GameCanvas/Chances/Progress");
    ASSERT_NE(bar, nullptr);
    auto* slider = bar->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    const engine::Ref<engine::GameObject> guide(w.Find("/PathGuide"));
    ASSERT_TRUE(guide);

    engine::GameObject* lineObject = w.Find("/PathGuide/GuideLine");
    ASSERT_NE(lineObject, nullptr);
    auto* line = lineObject->GetComponent<engine::LineRenderer>();
    float last = 0.0f, highest = 0.0f, atHalf = -1.0f;
    int drops = 0, waypoints = 0, shown = 0, offGround = 0;
    const int frames = static_cast<int>(150.0f / w.engine.config().frameSeconds);
    for (int i = 0; i < frames && w.results().empty(); ++i) {
        w.engine.Frame();
        if (!guide) continue;
        // A miss leaves a point at the origin, where the course also starts: away from there.
        const bool awayFromStart = glm::length(w.Find("/Player")->transform()->position()) > 15.0f;
        if (lineObject->activeInHierarchy() && line->positionCount() == 11 && awayFromStart) {
            ++shown;
            for (int k = 0; k < 11; ++k) {
                if (line->GetPosition(k) == engine::Vec3(0.0f)) {
                    ++offGround;
                    break;
                }
            }
        }
        const PathCalculator* calc = guide->GetComponent<PathCalculator>();
        if (!calc->cal) {
            EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "empty until the bar is armed";
            continue;
        }
        if (waypoints == 0) waypoints = static_cast<int>(Activity::Existing()->wayPoints.size());
        const float fill = slider->value();
        if (fill < last - 0.02f) ++drops;
        if (atHalf < 0.0f && calc->currentWaypoint == waypoints / 2) atHalf = fill;
        highest = std::max(highest, fill);
        last = fill;
    }
    ASSERT_EQ(w.results().size(), 1u);
    ASSERT_TRUE(w.results()[0].completed);
    EXPECT_GT(waypoints, 20);
    EXPECT_EQ(drops, 0) << "a skilled run never goes back along the bar";
    EXPECT_NEAR(atHalf, 0.5f, 0.05f) << "half the waypoints, half the bar";
    EXPECT_FLOAT_EQ(highest, 1.0f) << "the last waypoint's volume is entered before the line";
    EXPECT_GT(shown, 60 * 30) << "the guide line leads the way on the first course";
    EXPECT_EQ(offGround, 0) << "its points always found the track (frames with a miss)";
    EXPECT_FALSE(guide) << "the finish destroyed the path guide";
    EXPECT_EQ(w.Find("/PathGuide/GuideLine"), nullptr);
}

TEST(GuidesOnCourse, AFallHidesTheGuideLineAndTheRespawnShowsItAgain) {
    BotWorld w("1");
    w.Start(0);
    engine::GameObject* line = w.Find("/PathGuide/GuideLine");
    ASSERT_NE(line, nullptr);
    // Play until the ball is on its way with the line shown.
    for (int i = 0; i < 60 * 20 && glm::length(w.Find("/Player")->transform()->position()) < 30.0f;
         ++i)
        w.engine.Frame();
    ASSERT_TRUE(line->activeInHierarchy()) << "the start switch showed the line";
    // Off the side of the first straight: the ball drops through the switch under the track.
    auto* body = w.Find("/Player")->GetComponent<engine::Rigidbody>();
    const engine::Vec3 at = w.Find("/Player")->transform()->position();
    body->SetPosition(engine::Vec3(at.x + 12.0f, at.y, at.z));
    body->SetVelocity(engine::Vec3(0.0f));
    bool hidden = false, back = false;
    for (int i = 0; i < 60 * 10 && !back; ++i) {
        w.engine.Frame();
        if (!line->activeInHierarchy()) hidden = true;
        if (hidden && line->activeInHierarchy()) back = true;
    }
    EXPECT_TRUE(hidden) << "the falling ball's line was hidden";
    EXPECT_TRUE(back) << "the respawn at the start shows it again";
}

}  // namespace
}  // namespace zelvo::game::test
