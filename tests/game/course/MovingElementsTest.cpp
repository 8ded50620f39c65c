// The sliding ramp and the shuttle, through the frame loop.
#include <gtest/gtest.h>

#include "CourseRig.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/course/MakeChild.h"
#include "game/course/NewMoveRamp.h"
#include "game/course/RampMove.h"

namespace zelvo::game::test {
namespace {

// A 2 x 2 platform at the origin between end points 3 m to its left and right, a catcher
// away from it and the ball beside the catcher.
class Ramp : public ::testing::Test {
protected:
    // The ball waits 5 m beyond the catcher, outside its 2 m volume, so the ramp starts uncaught.
    // speed and MoveSpeed get different values, 1 and 2, so the tests can tell which one drives
    // the ball and which the platform.
    void SetUp() override {
        GameObject* platformObject = rig.Box("Platform", Vec3(0.0f), Vec3(2.0f, 0.2f, 2.0f));
        platform = platformObject->AddComponent<engine::Rigidbody>();
        platform->useGravity = false;
        platform->mass = 50.0f;
        catcher =
            rig.Volume("Catcher", Vec3(0.0f, 0.0f, 20.0f), Vec3(2.0f))->AddComponent<MakeChild>();
        ramp = rig.Point("Ramp", Vec3(0.0f))->AddComponent<RampMove>();
        ramp->RampPos = platform;
        ramp->Ball = catcher;
        ramp->LeftPos = rig.Point("Left", Vec3(-3.0f, 0.0f, 0.0f))->transform();
        ramp->RightPos = rig.Point("Right", Vec3(3.0f, 0.0f, 0.0f))->transform();
        ramp->speed = 1.0f;
        ramp->MoveSpeed = 2.0f;
        rig.PlayerBall(Vec3(0.0f, 0.0f, 25.0f));
        rig.Step();
    }
    // Moves the ball into the catcher and out again, since the ramp needs the catch and not the
    // ball's presence. A failed ASSERT here leaves only this helper; the calling test carries on.
    void Catch() {
        rig.MoveBall(catcher->transform()->position());
        rig.Step();
        ASSERT_TRUE(catcher->Ball) << "the catcher keeps the ball that entered it";
        rig.MoveBall(Vec3(0.0f, 0.0f, 25.0f));  // leaving changes nothing
        rig.Step();
        ASSERT_TRUE(catcher->Ball);
    }

    CourseRig rig;
    engine::Rigidbody* platform = nullptr;
    MakeChild* catcher = nullptr;
    RampMove* ramp = nullptr;
};

TEST_F(Ramp, StaysStillUntilItsCatcherHasCaughtTheBall) {
    EXPECT_TRUE(ramp->LeftChk) << "activation starts with the left leg";
    rig.Seconds(2.0f);
    // Two seconds at MoveSpeed 2 would have carried the platform to its end point, so an unmoved
    // position shows that the leg is chosen but not run.
    EXPECT_EQ(platform->position(), Vec3(0.0f));
    EXPECT_EQ(rig.body->velocity(), Vec3(0.0f));
}

TEST_F(Ramp, RunsLegsAtMoveSpeedArrivesAtTenCentimetresAndPausesHalfASecondThenOne) {
    Catch();
    rig.Step();
    EXPECT_NEAR(platform->velocity().x, -2.0f, 1e-4f);
    // The carrying force along the left end's forward axis: 1 N on a 1 kg ball.
    const Vec3 before = rig.body->velocity();
    rig.Step();
    // The left marker is not rotated, so its forward axis is +Z, at right angles to the platform's
    // travel; the push comes from speed, not from MoveSpeed.
    EXPECT_NEAR(rig.body->velocity().z - before.z, 1.0f * 0.02f, 1e-4f);

    // Record each pause: where the platform stopped and how long it was held.
    struct Pause {
        float x = 0.0f;
        // Steps for which hold was seen set, each worth 0.02 s.
        int steps = 0;
    };
    std::vector<Pause> pauses;
    bool held = false;
    // A first leg of 1.45 s, three of about 2.9 s and pauses of 0.5, 1 and 1 s add up to some 12.7
    // s; 800 steps are 16 s, so a stuck ramp ends the loop instead of hanging it. The fourth pause
    // only proves that the third is over, and its own length is not checked.
    for (int i = 0; i < 800 && pauses.size() < 4; ++i) {
        rig.Step();
        // Only the change from moving to held opens a new record; later steps of the same pause
        // just add to its count.
        if (ramp->hold && !held) {
            pauses.push_back({platform->position().x, 0});
            EXPECT_TRUE(platform->isKinematic()) << "an arrived platform is kinematic";
            EXPECT_LE(ramp->dis, RampMove::kArrival);
        }
        if (ramp->hold) ++pauses.back().steps;
        held = ramp->hold;
    }
    ASSERT_EQ(pauses.size(), 4u);
    EXPECT_NEAR(pauses[0].x, -3.0f, 0.1f + 1e-3f);
    // The platform covers 0.04 m a step, so the first position within 0.1 m of the end lies
    // between 0.06 and 0.1 m from it.
    EXPECT_GT(std::abs(pauses[0].x + 3.0f), 0.1f - 0.04f - 1e-3f) << "arrival is at 0.1 m, not 0";
    EXPECT_NEAR(pauses[1].x, 3.0f, 0.1f + 1e-3f);
    // The tolerance is one step of 0.02 s plus a little, as a pause can only begin and end on a
    // step.
    EXPECT_NEAR(pauses[0].steps * 0.02f, 0.5f, 0.021f);
    EXPECT_NEAR(pauses[1].steps * 0.02f, 1.0f, 0.021f);
    EXPECT_NEAR(pauses[2].steps * 0.02f, 1.0f, 0.021f);
}

TEST_F(Ramp, SpeedZeroHoldsThePlatformAndPushesNothing) {
    // MoveSpeed stays at 2, so this shows that a speed of zero stops the platform as well as the
    // push.
    ramp->speed = 0.0f;
    Catch();
    rig.Seconds(1.0f);
    EXPECT_EQ(platform->velocity(), Vec3(0.0f));
    EXPECT_EQ(platform->position(), Vec3(0.0f));
    EXPECT_EQ(rig.body->velocity(), Vec3(0.0f));
}

TEST_F(Ramp, SceneEventsPickTheLegOrHold) {
    Catch();
    // Called during the first left leg, so the event must turn the platform round before it has
    // arrived anywhere.
    ramp->Right();
    rig.Step(2);
    EXPECT_NEAR(platform->velocity().x, 2.0f, 1e-4f);
    ramp->Hold();
    rig.Step();
    EXPECT_TRUE(ramp->hold);
    // Picking a leg also has to end the hold, or the platform would stay where it is.
    ramp->Left();
    rig.Step(2);
    EXPECT_NEAR(platform->velocity().x, -2.0f, 1e-4f);
}

TEST(Shuttle, TweensToTheLeftThenTheRightThenWaitsTwoSeconds) {
    CourseRig rig;
    GameObject* shuttle = rig.Point("Shuttle", Vec3(0.0f));
    // Inactive until both end points are set, as the first tween needs its target as soon as the
    // shuttle starts.
    shuttle->SetActive(false);
    auto* mover = shuttle->AddComponent<NewMoveRamp>();
    mover->Leftpoint = rig.Point("L", Vec3(-4.0f, 0.0f, 0.0f))->transform();
    mover->Rightpoint = rig.Point("R", Vec3(4.0f, 0.0f, 0.0f))->transform();
    shuttle->SetActive(true);
    rig.Seconds(3.0f);
    EXPECT_NEAR(shuttle->transform()->position().x, -4.0f, 1e-3f);
    rig.Seconds(0.2f);
    // At an even pace the 8 m leg in 3 s covers about 0.53 m in 0.2 s, which puts the shuttle near
    // -3.47, just past the limit.
    EXPECT_GT(shuttle->transform()->position().x, -3.5f) << "the right leg follows at once";
    rig.Seconds(2.8f);
    EXPECT_NEAR(shuttle->transform()->position().x, 4.0f, 1e-3f);
    // The clock is at 7.9 s, 0.1 s before the wait that began at 6 s runs out.
    rig.Seconds(1.9f);
    EXPECT_NEAR(shuttle->transform()->position().x, 4.0f, 1e-3f) << "the 2 s wait at the right";
    // At 8.4 s the shuttle is 0.4 s into the new leg, about 1 m away from the right end.
    rig.Seconds(0.5f);
    EXPECT_LT(shuttle->transform()->position().x, 3.5f) << "then the left leg again";
}

}  // namespace
}  // namespace zelvo::game::test
