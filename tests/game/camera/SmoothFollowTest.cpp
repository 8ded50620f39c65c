// The follow camera through the frame loop: play follow, shop views, snap, smooth return,
// fail and finish framings, and bad scene data.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "CameraRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ActionList.h"
#include "engine/core/Log.h"
#include "game/frontend/SoundsManager.h"
#include "support/LoadAssert.h"

namespace zelvo::game::test {
namespace {

using engine::LogCapture;

// The frame and physics step that CameraRig::Step uses. The tests work out dampings from it: a
// damping times this step is the share of a gap closed per step, so 50 closes all of it and 25
// half.
constexpr float kStep = 0.02f;

// ---- Play follow: turning -------------------------------------------------------------

struct TurnCase {
    // The name becomes the suffix of the test name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    float fromYaw;
    float toYaw;
    float k;  // turning factor of the step
    float expectedYaw;
};
std::ostream& operator<<(std::ostream& o, const TurnCase& c) { return o << c.name; }

class ShortWayTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ShortWayTurn, OneStepTurnsTheShortWay) {
    const TurnCase& c = GetParam();
    CameraRig rig;
    rig.ball->BallSpeedvalue = 3.0f;  // turning scale 1.2
    // The turning factor is rotationDamping x speed scale x step. Solving for the damping gives
    // the k of the table: k = 0.5 needs 0.5 / 0.024, about 20.8.
    rig.sf->rotationDamping = c.k / (1.2f * kStep);
    rig.SnapBehind(Vec3(4, 1, -2), c.fromYaw);
    ASSERT_NEAR(YawError(rig.CameraYaw(), c.fromYaw), 0.0f, 1e-3f);

    rig.pivot->SetEulerAngles(Vec3(0, c.toYaw, 0));
    // This has to follow SnapBehind, because the snap clears startMove.
    rig.sf->startMove = true;
    rig.Step();

    EXPECT_NEAR(YawError(rig.CameraYaw(), c.expectedYaw), 0.0f, 0.01f);
    Vec3 expected = BehindAt(Vec3(4, 1, -2), c.expectedYaw, 10.0f);
    // The rig's play framing has height 5 and closes the whole height gap in a step, so the camera
    // stands 5 m above the pivot's y of 1.
    expected.y = 1.0f + 5.0f;
    EXPECT_NEAR(glm::distance(rig.cam->position(), expected), 0.0f, 1e-3f);
    // CameraDummyPos holds the place behind the pivot at the pivot's own height, so the 5 m are
    // not added here.
    EXPECT_NEAR(glm::distance(rig.sf->CameraDummyPos, BehindAt(Vec3(4, 1, -2), c.expectedYaw, 10)),
                0.0f, 1e-3f)
        << "the wanted position is kept in CameraDummyPos";
    EXPECT_GT(rig.LookAlignment(rig.pivot->position()), 0.9999f);
}

// From 350 to 10 the short way is +20 degrees, so half of it ends at 0 and not at 180. With k = 3
// an unclamped turn would go 60 degrees and end at 50; clamped, it stops at 10. From 10 to 180
// half of 170 degrees gives 95.
INSTANTIATE_TEST_SUITE_P(Table, ShortWayTurn,
                         ::testing::Values(TurnCase{"across_zero_up", 350, 10, 0.5f, 0},
                                           TurnCase{"across_zero_down", 10, 350, 0.5f, 0},
                                           TurnCase{"full_turn", 350, 10, 1.0f, 10},
                                           TurnCase{"factor_clamped_to_one", 350, 10, 3.0f, 10},
                                           TurnCase{"plain_quarter", 90, 0, 0.25f, 67.5f},
                                           TurnCase{"nearly_opposite", 10, 180, 0.5f, 95}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpeedCase {
    float speed;
    float expectedMultiplier;
};
std::ostream& operator<<(std::ostream& o, const SpeedCase& c) { return o << "speed " << c.speed; }

class TurnWithBallSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(TurnWithBallSpeed, TurningScalesWithSpeedUpToThreeMetresPerSecond) {
    CameraRig rig;
    rig.ball->BallSpeedvalue = GetParam().speed;
    rig.sf->rotationDamping = 25.0f;  // 25 x 0.02 = 0.5 at turning scale 1
    rig.SnapBehind(Vec3(0, 0, 0), 0.0f);
    rig.pivot->SetEulerAngles(Vec3(0, 60, 0));
    rig.pivot->SetPosition(Vec3(3, 0, 1));  // the ball rolled on
    rig.sf->startMove = true;
    rig.Step();

    // The scale is 0.4 times the speed, with the speed capped at 3 m/s: 1.25 gives 0.5, while 3
    // and 12 both give 1.2.
    EXPECT_NEAR(rig.sf->dummyMultiplier, GetParam().expectedMultiplier, 1e-5f);
    // The 60 degree gap times 0.5 times the scale: 15 degrees at scale 0.5, 36 at scale 1.2 and
    // none for a ball at rest.
    const float yaw = 60.0f * 0.5f * GetParam().expectedMultiplier;
    EXPECT_NEAR(YawError(rig.CameraYaw(), yaw), 0.0f, 0.01f);
    Vec3 expected = BehindAt(Vec3(3, 0, 1), yaw, 10.0f);
    expected.y = 5.0f;
    EXPECT_NEAR(glm::distance(rig.cam->position(), expected), 0.0f, 1e-3f)
        << "the camera moves with the pivot even when it does not turn";
}

INSTANTIATE_TEST_SUITE_P(Table, TurnWithBallSpeed,
                         ::testing::Values(SpeedCase{0.0f, 0.0f}, SpeedCase{1.25f, 0.5f},
                                           SpeedCase{3.0f, 1.2f}, SpeedCase{12.0f, 1.2f}));

TEST(PlayFollow, GlidesWithItsSmoothingTimeAndEasesItsHeight) {
    CameraRig rig;
    // A ball at rest has turning scale 0, so only the glide and the height are in play.
    rig.ball->BallSpeedvalue = 0.0f;
    rig.SnapBehind(Vec3(0, 0, 0), 0.0f);  // camera at (0, 5, -10)
    // Both dampings are set after the snap, because the snap copies the play framing's values over
    // them.
    rig.sf->reachDamping = 25.0f;         // smoothing time 0.5 s
    rig.sf->heightDamping = 10.0f;        // a fifth of the height gap per step
    rig.sf->startMove = true;
    rig.pivot->SetPosition(Vec3(0, 2, 10));
    rig.Step();
    // Height: 5 + (2 + 5 - 5) x 0.2.
    EXPECT_NEAR(rig.cam->position().y, 5.4f, 1e-4f);
    // The wanted z is 10 - 10 = 0, so the glide has 10 m to cover from -10.
    const float z1 = rig.cam->position().z;
    EXPECT_GT(z1, -10.0f);
    EXPECT_LT(z1, -9.0f) << "one step of a 0.5 s glide covers a small part of 10 m";
    rig.Step(100);  // 2 s: the glide has arrived
    EXPECT_NEAR(rig.cam->position().z, 0.0f, 0.05f);
    EXPECT_NEAR(rig.cam->position().y, 7.0f, 1e-3f);
}

TEST(PlayFollow, PausesWhileBackSmoothEvenWithStartMove) {
    CameraRig rig;
    rig.ball->BallSpeedvalue = 3.0f;
    rig.SnapBehind(Vec3(0, 0, 0), 0.0f);
    rig.sf->Duration = 1000.0f;  // a return that does not end during the test
    rig.sf->BackSmooth = true;
    rig.sf->startMove = true;
    rig.Step(20);
    // The follow writes dummyMultiplier and CameraDummyPos when it runs. Values still at 0 show it
    // was skipped, which the camera position could not, since the return moves the camera as well.
    EXPECT_EQ(rig.sf->dummyMultiplier, 0.0f) << "the physics-step follow did not run";
    EXPECT_EQ(rig.sf->CameraDummyPos, Vec3(0.0f));

    // startMove was left on, so the follow is back at the very next step with nothing else set.
    rig.sf->MoveCamera();  // ends the return, keeps following
    EXPECT_FALSE(rig.sf->BackSmooth);
    rig.Step();
    EXPECT_NEAR(rig.sf->dummyMultiplier, 1.2f, 1e-5f);
    EXPECT_NE(rig.sf->CameraDummyPos, Vec3(0.0f));
}

// The two rounds each break one condition: the first lacks startMove, the second has it but
// carries a mode number that no view handles.
TEST(PlayFollow, NothingRunsWithoutStartMoveOrForAnUnknownMode) {
    for (const int modeNumber : {0, 7}) {
        CameraRig rig;
        rig.ball->BallSpeedvalue = 3.0f;
        rig.sf->rotationDamping = 40.0f;
        rig.SnapBehind(Vec3(0, 0, 0), 0.0f);
        const Vec3 before = rig.cam->position();
        // The pivot moves away, so a follow that did run would show up in the camera position.
        rig.pivot->SetPosition(Vec3(5, 0, 5));
        rig.sf->currntMode = static_cast<mode>(modeNumber);
        rig.sf->startMove = modeNumber != 0;  // mode 0 without startMove; mode 7 with it
        rig.Step(10);
        EXPECT_EQ(rig.cam->position(), before) << "mode " << modeNumber;
    }
}

// ---- Snap behind ----------------------------------------------------------------------

TEST(CameraOnBack, SnapsBehindWithThePlayFramingAndStopsTheFollow) {
    CameraRig rig;
    // The values are, in order, height, circling speed, distance, reach damping and height
    // damping. All but the second are checked below.
    rig.sf->GamePlayCamera = {3.0f, 0.0f, 7.0f, 4.0f, 2.0f};
    rig.sf->startMove = true;
    rig.pivot->SetPosition(Vec3(1, 2, 3));
    rig.pivot->SetEulerAngles(Vec3(0, 90, 0));
    // A place far from the pivot shows that the snap does not depend on where the camera was.
    rig.cam->SetPosition(Vec3(50, 50, 50));
    rig.sf->CameraOnBack();

    EXPECT_FALSE(rig.sf->startMove);
    EXPECT_EQ(rig.sf->distance, 7.0f);
    EXPECT_EQ(rig.sf->height, 3.0f);
    EXPECT_EQ(rig.sf->reachDamping, 4.0f);
    EXPECT_EQ(rig.sf->heightDamping, 2.0f);
    // At yaw 90 the pivot faces +X, so 7 m behind is x = 1 - 7 = -6, and the height is 2 + 3 = 5.
    EXPECT_NEAR(glm::distance(rig.cam->position(), Vec3(-6, 5, 3)), 0.0f, 1e-4f);
    EXPECT_GT(rig.LookAlignment(Vec3(1, 2, 3)), 0.9999f);
    rig.Step(5);
    EXPECT_NEAR(glm::distance(rig.cam->position(), Vec3(-6, 5, 3)), 0.0f, 1e-4f)
        << "the snapped camera waits for the next push";
}

// ---- Smooth return --------------------------------------------------------------------

TEST(SmoothReturn, ReachesItsEndPoseAfterDurationThenHandsOverToTheFollow) {
    CameraRig rig;
    rig.ball->BallSpeedvalue = 3.0f;
    rig.sf->rotationDamping = 1.0f;
    rig.SnapBehind(Vec3(0, 0, 0), 90.0f);  // camera to the west of the pivot
    // The end pose is now (0, 7, -10) while the camera is still at (-10, 5, 0), so the return has
    // a quarter circle and a 2 m climb to cover.
    rig.pivot->SetEulerAngles(Vec3(0, 0, 0));
    rig.pivot->SetPosition(Vec3(0, 2, 0));
    // What the ball switch does when the ball is lifted back onto the course.
    rig.sf->InGamplayCam();
    // Setting startMove during the return queues the follow: BackSmooth holds it back until the
    // return is over.
    rig.sf->startMove = true;
    ASSERT_TRUE(rig.sf->BackSmooth);
    ASSERT_EQ(rig.sf->Duration, 1.0f);
    const float frame = rig.engine.config().frameSeconds;

    Vec3 end = BehindAt(Vec3(0, 2, 0), 0.0f, 10.0f);
    end.y = 2.0f + 5.0f;
    // From here the frames are the engine's own 1/60 s and not the rig's 0.02 s steps, so 6 frames
    // are a tenth of the second.
    rig.engine.RunFrames(6);
    EXPECT_GT(glm::distance(rig.cam->position(), end), 5.0f) << "a tenth in, far from the end";
    rig.engine.RunFrames(24);
    EXPECT_TRUE(rig.sf->BackSmooth);
    EXPECT_EQ(rig.sf->CameraDummyPos, Vec3(0.0f)) << "the follow pauses during the return";

    // The 6 + 24 frames already run are counted in. The cap of 100 keeps a return that never ends
    // from hanging the test.
    int frames = 30;
    while (rig.sf->BackSmooth && frames < 100) {
        rig.engine.Frame();
        ++frames;
    }
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62) << "the return lasts Duration (1 s of 1/60 s frames)";
    EXPECT_NEAR(glm::distance(rig.cam->position(), end), 0.0f, 1e-3f);
    EXPECT_GT(rig.LookAlignment(Vec3(0, 2, 0)), 0.9999f);
    EXPECT_NEAR(rig.sf->elapsedTime, frame, 1e-6f) << "a finished return leaves one frame time";

    // A new pivot position gives the follow something to do. Three frames last 0.05 s, long enough
    // for physics steps of 0.02 s to fall into them.
    rig.pivot->SetPosition(Vec3(0, 2, 4));
    rig.engine.RunFrames(3);
    EXPECT_NE(rig.sf->CameraDummyPos, Vec3(0.0f)) << "the physics-step follow took over";
    EXPECT_GT(rig.cam->position().z, end.z);
}

TEST(SmoothReturn, ZeroDurationEndsAtOnceWithoutBreakingThePose) {
    CameraRig rig;
    rig.SnapBehind(Vec3(0, 0, 0), 45.0f);
    rig.pivot->SetEulerAngles(Vec3(0, 0, 0));
    // With no duration, the elapsed share of the return would be a division by zero. The NaN check
    // below guards the pose against that.
    rig.sf->Duration = 0.0f;
    rig.sf->InGamplayCam();
    rig.engine.Frame();
    const Vec3 p = rig.cam->position();
    ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_FALSE(rig.sf->BackSmooth);
    // The full jump from yaw 45 to yaw 0 is made in the one frame: 10 m behind the origin and 5 m
    // up.
    EXPECT_NEAR(glm::distance(p, Vec3(0, 5, -10)), 0.0f, 1e-3f);
}

// ---- Fail and finish framings ---------------------------------------------------------

TEST(FailFraming, ClosesInOnTheBallUntilTheRespawnClearsIt) {
    CameraRig rig;
    rig.SnapBehind(Vec3(0, 0, 0), 30.0f);
    rig.pivot->SetPosition(Vec3(0, -3, 0));  // the ball fell
    // What the fail triggers and the ball break write.
    rig.sf->distance = 2.0f;
    // These values come after SnapBehind, which would overwrite them with the play framing.
    rig.sf->height = 2.0f;
    rig.sf->heightDamping = 1.0f;
    rig.sf->reachDamping = 200.0f;
    rig.sf->FailCheck = true;
    rig.sf->startMove = false;

    // The wanted height is -3 + 2 = -1 and the camera starts at 5, so each frame may only lower it
    // or leave it.
    float lastHeight = rig.cam->position().y;
    for (int i = 0; i < 60; ++i) {
        rig.engine.Frame();
        const float y = rig.cam->position().y;
        ASSERT_LE(y, lastHeight + 1e-5f) << "falls monotonically towards the ball";
        lastHeight = y;
    }
    // The pivot never turned, so the wanted place lies 2 m behind it along yaw 30, at the pivot's
    // own height of -3.
    EXPECT_NEAR(glm::distance(rig.sf->CameraDummyPos, BehindAt(Vec3(0, -3, 0), 30.0f, 2.0f)), 0.0f,
                1e-3f);
    // The large reachDamping makes this a slow glide, so it gets 15 s to come within 0.1 m.
    rig.engine.RunSeconds(15.0f);
    EXPECT_NEAR(Horizontal(rig.cam->position(), Vec3(0, -3, 0)), 2.0f, 0.1f);
    EXPECT_NEAR(rig.cam->position().y, -1.0f, 0.01f);
    EXPECT_GT(rig.LookAlignment(Vec3(0, -3, 0)), 0.9999f);

    // The respawn: clear the framing, restore the play values, snap behind.
    rig.sf->FailCheck = false;
    rig.pivot->SetPosition(Vec3(0, 0, 0));
    rig.sf->CameraOnBack();
    rig.engine.RunFrames(10);
    // The snap brought back distance 10 and height 5 and keeps the pivot's yaw of 30, so the
    // camera ends near (-5, 5, -8.66).
    EXPECT_NEAR(glm::distance(rig.cam->position(), BehindAt(Vec3(0, 5, 0), 30.0f, 10.0f)), 0.0f,
                1e-3f);
}

TEST(FinishFraming, RisesTowardsFifteenMetresAtDistanceFiveLookingAtThePivot) {
    CameraRig rig;
    rig.sf->rotationDamping = 2.0f;
    rig.SnapBehind(Vec3(0, 1, 0), 0.0f);  // camera at (0, 6, -10)
    // Switched on so that the check below shows the finish framing turning it off.
    rig.sf->startMove = true;
    rig.sf->ChangeCamTarget();
    EXPECT_FALSE(rig.sf->startMove);
    EXPECT_TRUE(rig.sf->LookAtPlayer);

    float lastHeight = rig.cam->position().y;
    for (int i = 0; i < 300; ++i) {  // 5 s
        rig.engine.Frame();
        const float y = rig.cam->position().y;
        ASSERT_GE(y, lastHeight - 1e-5f) << "frame " << i;
        // The goal is 15 m above the pivot's y of 1. The height eases towards 16 without reaching
        // or passing it.
        ASSERT_LT(y, 1.0f + 15.0f);
        ASSERT_GT(rig.LookAlignment(Vec3(0, 1, 0)), 0.9999f) << "frame " << i;
        lastHeight = y;
    }
    // 0.12 x 0.02 of the gap per frame: about half of the 10 m climb after 5 s.
    EXPECT_GT(lastHeight, 9.0f);
    EXPECT_NEAR(Horizontal(rig.cam->position(), Vec3(0, 1, 0)), 5.0f, 0.15f);
    EXPECT_EQ(rig.sf->distance, 5.0f);
    EXPECT_EQ(rig.sf->height, 15.0f);
    EXPECT_EQ(rig.sf->reachDamping, 80.0f);
    EXPECT_FLOAT_EQ(rig.sf->heightDamping, 0.12f);
    // Far longer than the easing needs, so this also shows that the framing holds its pose and
    // does not end by itself.
    rig.engine.RunSeconds(60.0f);
    EXPECT_NEAR(rig.cam->position().y, 16.0f, 0.05f);
    EXPECT_TRUE(rig.sf->LookAtPlayer) << "nothing ends the finish framing";
}

// ---- Shop views -----------------------------------------------------------------------

TEST(ShopViews, CirclingContinuesWhereItStopped) {
    CameraRig rig;
    // In this view the second value is a speed in degrees per second: 30 x 0.02 s x 10 steps makes
    // the 6 degrees checked below.
    rig.sf->WorldSelection_S = {8.0f, 30.0f, 12.0f, 0.0f, 0.0f};
    rig.sf->rotationDamping = 50.0f;  // turns fully each step
    rig.sf->heightDamping = 50.0f;
    rig.SnapBehind(Vec3(0, 0, 0), 0.0f);
    rig.sf->WorldSelection();
    EXPECT_TRUE(rig.sf->startMove);
    rig.Step(10);
    EXPECT_NEAR(rig.sf->rotator, 6.0f, 1e-4f);
    EXPECT_EQ(rig.sf->distance, 12.0f);
    EXPECT_EQ(rig.sf->height, 8.0f);
    EXPECT_NEAR(YawError(rig.CameraYaw(), 6.0f), 0.0f, 0.01f);
    EXPECT_NEAR(Horizontal(rig.cam->position(), Vec3(0.0f)), 12.0f, 1e-3f);

    rig.sf->InGamplayCam();  // closing the panel
    // 60 steps of 0.02 s are 1.2 s, longer than the 1 s return. The rotator stands at 6 meanwhile,
    // so ten more steps of the view bring it to 12 instead of starting again at 0.
    rig.Step(60);            // the smooth return (which pauses every view) ends after 1 s
    ASSERT_FALSE(rig.sf->BackSmooth);
    rig.sf->WorldSelection();
    rig.Step(10);
    EXPECT_NEAR(rig.sf->rotator, 12.0f, 1e-4f);
    EXPECT_NEAR(YawError(rig.CameraYaw(), 12.0f), 0.0f, 0.01f);
}

TEST(ShopViews, BallSelectionCirclesTheBallStandWithItsHeightOffset) {
    CameraRig rig;
    rig.sf->BallSelection_S = {1.5f, -20.0f, 4.0f, 0.0f, 0.0f};
    rig.sf->rotationDamping = 50.0f;
    // The snap also loads the play height of 5, which the ball view uses as the base of its own
    // height.
    rig.SnapBehind(Vec3(0, 0, 0), 0.0f);
    rig.sf->heightDamping = 50.0f;
    rig.ballSelectionPivot->SetPosition(Vec3(20, 1, 0));
    rig.sf->BallSelection();
    rig.Step(5);
    EXPECT_EQ(rig.sf->currntMode, mode::BallSelection);
    // A negative speed circles the other way: -20 x 0.02 x 5 = -2 degrees.
    EXPECT_NEAR(rig.sf->rotator, -2.0f, 1e-4f);
    EXPECT_NEAR(Horizontal(rig.cam->position(), Vec3(20, 1, 0)), 4.0f, 1e-3f);
    // The first value of this view is taken off the play height instead of replacing it: 1 + 5 -
    // 1.5 = 4.5.
    EXPECT_NEAR(rig.cam->position().y, 1.0f + 5.0f - 1.5f, 1e-3f);
    EXPECT_GT(rig.LookAlignment(Vec3(20, 1, 0)), 0.9999f);
    EXPECT_EQ(rig.sf->target.Get(), rig.pivot) << "the ball view keeps the play target";
}

TEST(ShopViews, ParticlesSelectionReplacesTheTargetUntilPlayFramingRestoresIt) {
    CameraRig rig;
    rig.sf->ParitcleSelection_S = {1.0f, 45.0f, 3.0f, 0.0f, 0.0f};
    rig.sf->rotationDamping = 5.0f;  // x 20 x 0.02 = 2: a full turn each step
    rig.sf->heightDamping = 50.0f;
    rig.particlePivot->SetPosition(Vec3(-5, 0, 5));
    rig.sf->ParticlesSelection();
    rig.Step(3);
    EXPECT_EQ(rig.sf->target.Get(), rig.particlePivot);
    // Here the second value is a fixed angle and not a speed, so the camera stays at yaw 45.
    EXPECT_NEAR(YawError(rig.CameraYaw(), 45.0f), 0.0f, 0.01f);
    EXPECT_NEAR(Horizontal(rig.cam->position(), Vec3(-5, 0, 5)), 3.0f, 1e-3f);
    EXPECT_EQ(rig.sf->rotator, 0.0f) << "the trail view does not circle";

    // Only the play framing puts the play pivot back. Going from the trail view to another view
    // leaves the trail stand as the target.
    rig.sf->WorldSelection();
    rig.Step();
    EXPECT_EQ(rig.sf->target.Get(), rig.particlePivot) << "other views keep the replacement";
    rig.sf->GamePlay();
    EXPECT_EQ(rig.sf->target.Get(), rig.pivot);
    EXPECT_EQ(rig.sf->currntMode, mode::GamePlay);
    EXPECT_TRUE(rig.sf->BackSmooth);
}

TEST(ShopViews, SilenceTheBackgroundMusicAndPlayFramingRestartsIt) {
    CameraRig rig;
    auto* sound = rig.scene->CreateObject("SoundsManager")->AddComponent<SoundsManager>();
    auto* track = rig.scene->CreateObject("Music")->AddComponent<engine::AudioSource>();
    track->clip = engine::AudioClip::FromSamples("tone", std::vector<float>(44100, 0.1f), 44100);
    // A looping track cannot run out, so when it stops, the view has stopped it.
    track->loop = true;
    sound->bgMusic = track;
    rig.sf->GamePlay();
    EXPECT_TRUE(track->isPlaying());
    // Pointers to member functions let one loop check all three views. The track is started again
    // before each, so every view has to silence it by itself.
    for (void (SmoothFollow::*view)() :
         {&SmoothFollow::BallSelection, &SmoothFollow::WorldSelection,
          &SmoothFollow::ParticlesSelection}) {
        track->Play();
        (rig.sf->*view)();
        rig.Step();
        EXPECT_FALSE(track->isPlaying());
    }
}

// ---- Bad scene data -------------------------------------------------------------------

struct MissingCase {
    const char* name;
    mode framing;
    // A lambda without captures converts to this plain function pointer, which keeps the table
    // simple.
    void (*clear)(SmoothFollow&);
    const char* line;
};
std::ostream& operator<<(std::ostream& o, const MissingCase& c) { return o << c.name; }

class MissingReference : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingReference, LogsOneErrorAndSkipsTheStep) {
    const MissingCase& c = GetParam();
    // Declared before the rig, so that it catches messages from the first component on.
    LogCapture log;
    CameraRig rig;
    rig.ball->BallSpeedvalue = 3.0f;
    rig.SnapBehind(Vec3(0, 0, 0), 0.0f);
    const Vec3 before = rig.cam->position();
    // The reference is cleared only after the snap, which needs the target to place the camera.
    c.clear(*rig.sf);
    rig.sf->currntMode = c.framing;
    rig.sf->startMove = true;
    rig.Step(20);
    // Twenty steps with the reference missing give exactly one line, so the report is made once
    // and not per step.
    EXPECT_EQ(log.Count(c.line), 1);
    EXPECT_EQ(rig.cam->position(), before);
}

// The expected lines spell the fields as SmoothFollow declares them, so renaming a field means
// changing its line here. In the "ball" row the target is intact and the camera still stays put:
// without the ball's speed the whole step is skipped, not just the turn.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingReference,
    ::testing::Values(
        MissingCase{"play_target", mode::GamePlay, [](SmoothFollow& s) { s.target = nullptr; },
                    "SmoothFollow on /Main Camera: target is missing"},
        MissingCase{"ball", mode::GamePlay, [](SmoothFollow& s) { s.Ball_Ref = nullptr; },
                    "SmoothFollow on /Main Camera: Ball_Ref is missing"},
        MissingCase{"ball_stand", mode::BallSelection,
                    [](SmoothFollow& s) { s.bsllSelectionTarget = nullptr; },
                    "SmoothFollow on /Main Camera: bsllSelectionTarget is missing"},
        MissingCase{"trail_stand", mode::ParticlesSelection,
                    [](SmoothFollow& s) { s.ParticleSelectionTarget = nullptr; },
                    "SmoothFollow on /Main Camera: ParticleSelectionTarget is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissingReference, FramingsWithoutATargetLogOnceAndLeaveTheCameraAlone) {
    LogCapture log;
    CameraRig rig;
    // A position that no framing would produce, so any movement is noticed.
    rig.cam->SetPosition(Vec3(1, 2, 3));
    rig.sf->GamePlayTarget = nullptr;
    rig.sf->InGamplayCam();  // target := the missing play pivot
    // The return is already pending from the call above. The fail framing, the finish framing and
    // the snap are now added, so all four meet the same missing target and must share one log
    // line.
    rig.sf->FailCheck = true;
    rig.sf->ChangeCamTarget();
    rig.sf->CameraOnBack();
    rig.engine.RunFrames(30);
    EXPECT_EQ(log.Count("SmoothFollow on /Main Camera: target is missing"), 1);
    EXPECT_EQ(rig.cam->position(), Vec3(1, 2, 3));
}

// ---- Scene wiring ---------------------------------------------------------------------

TEST(SceneFile, AShopViewWiredInSceneDataCirclesAndItsBindingReturnsToPlay) {
    engine::EngineConfig config;
    // The engine reads a small fixture folder instead of the real assets, so the numbers below
    // come from that scene file.
    config.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/camera";
    engine::Engine engine{config};
    ASSERT_LOADED(engine.LoadSceneNow("follow_rig"));
    SmoothFollow* sf = SmoothFollow::Existing();
    ASSERT_NE(sf, nullptr);
    EXPECT_EQ(sf->currntMode, mode::WorldSelection);
    EXPECT_EQ(sf->GamePlayCamera.Distance, 9.0f);
    EXPECT_EQ(sf->Duration, 1.5f);
    engine::Transform* cam = sf->transform();

    // 100 steps of 0.02 s are 2 s, so a rotator of 20 means the scene's circling speed is 10
    // degrees per second.
    for (int i = 0; i < 100; ++i) engine.Frame(kStep);
    EXPECT_NEAR(sf->rotator, 20.0f, 1e-3f);
    EXPECT_NEAR(Horizontal(cam->position(), Vec3(0, 1, 0)), 60.0f, 1e-2f);
    EXPECT_NEAR(cam->position().y, 31.0f, 1e-3f);
    EXPECT_NEAR(YawError(cam->eulerAngles().y, 20.0f), 0.0f, 0.01f);

    // The panel's close button names the operation.
    std::string why;
    // The call goes by component and method name, as a binding in scene data does. Renaming
    // InGamplayCam would therefore break such bindings without a compile error.
    ASSERT_TRUE(
        engine::ActionList::Call(cam->gameObject(), "SmoothFollow", "InGamplayCam", {}, &why))
        << why;
    for (int i = 0; i < 100; ++i) engine.Frame(kStep);  // 2 s: the 1.5 s return is over
    EXPECT_FALSE(sf->BackSmooth);
    // The camera has left the circling view and stands the play distance of 9 m behind, at yaw 0.
    EXPECT_NEAR(glm::distance(cam->position(), Vec3(0, 5, -9)), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace zelvo::game::test
