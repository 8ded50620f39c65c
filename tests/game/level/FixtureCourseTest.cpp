// The fixture course played end to end through the frame loop: a scripted swipe up starts
// play, scripted swipes roll the ball along the track, over the booster and up the ramp to
// the end, and the follow camera stays behind it. The same script drives the windowed run:
//   zelvo-ball --assets tests/fixtures/level --scene fixture_course
//              --script tests/fixtures/level/swipes.txt
#include <gtest/gtest.h>

#include <memory>

#include "LevelWorld.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "game/ball/BallUserControl.h"

namespace zelvo::game::test {
namespace {

using engine::Vec3;

TEST(FixtureCourse, ScriptedSwipesRollTheBallToTheEndWithTheCameraBehind) {
    LevelWorld w;
    auto script = std::make_unique<engine::ScriptedInput>();
    ASSERT_EQ(script->LoadFile(std::string(ZELVO_FIXTURES_DIR) + "/level/swipes.txt"), "");
    w.engine.GetModule<engine::InputSystem>()->SetScript(std::move(script));
    w.Visit("fixture_course");
    engine::Transform* ball = w.Find("/Player")->transform();
    engine::Transform* cam = w.Find("/Main Camera")->transform();

    w.Seconds(2.7f);
    EXPECT_FALSE(BallUserControl::Existing()->gameStart) << "no play before the first swipe";
    EXPECT_LT(glm::length(ball->position() - Vec3(0.0f, 0.5f, 0.0f)), 0.05f)
        << "the ball waits at the spawn point";
    w.Seconds(0.2f);
    EXPECT_TRUE(BallUserControl::Existing()->gameStart) << "the swipe up started play";
    EXPECT_FALSE(w.Active("/MainCanvas/LevelNumAnim")) << "the play button's handlers ran";

    bool reachedEnd = false;
    bool onRamp = false;
    for (int frame = 0; frame < 60 * 8 && !reachedEnd; ++frame) {
        w.engine.Frame();
        const Vec3 b = ball->position();
        onRamp = onRamp || (b.z > 27.0f && b.z < 33.0f && b.y > 0.9f);
        if (b.z < 48.0f) continue;
        reachedEnd = true;
        EXPECT_NEAR(b.y, 2.5f, 0.15f) << "rolling on the top after the ramp";
        EXPECT_LT(std::abs(b.x), 1.5f) << "still on the 4 m wide track";
        const Vec3 toBall = b - cam->position();
        EXPECT_GT(toBall.z, 4.0f) << "the camera is behind the ball";
        EXPECT_LT(glm::length(Vec3(toBall.x, 0.0f, toBall.z)), 10.0f);
        EXPECT_GT(cam->position().y, b.y) << "and above it";
        EXPECT_GT(glm::dot(cam->forward(), glm::normalize(toBall)), 0.95f) << "looking at the ball";
    }
    EXPECT_TRUE(onRamp) << "the ball went up the ramp";
    EXPECT_TRUE(reachedEnd) << "the ball ends at z = " << ball->position().z;
}

}  // namespace
}  // namespace zelvo::game::test
