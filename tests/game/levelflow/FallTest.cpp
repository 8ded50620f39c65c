// Falls into the boundary under the course: chances, respawn at the last checkpoint, the
// failed panel, the reload without a respawn point, props, and falls after the finish.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"

namespace zelvo::game::test {
namespace {

using engine::RigidbodyConstraints;
using engine::Vec3;

// Filled slots (rotating ball shown, empty image off) must be exactly the first `n`.
void ExpectSlots(FlowWorld& w, int n) {
    // A slot has two halves that must disagree: the ball object is switched by its active flag,
    // the empty picture by the enabled flag of its Image. With n = 3, slots 0 to 2 show balls and
    // slots 3 and 4 show the empty image; with n = 0 all five are empty.
    for (int i = 0; i < 5; ++i) {
        const std::string slot = "/GameCanvas/Chances/Slot" + std::to_string(i);
        const bool filled = i < n;
        EXPECT_EQ(w.Active(slot + "/Balls"), filled) << "slot " << i << " with " << n;
        auto* empty = w.Find(slot + "/Empty")->GetComponent<engine::Image>();
        EXPECT_EQ(empty->enabled(), !filled) << "slot " << i << " with " << n;
    }
}

float DistanceToRespawn(FlowWorld& w) {
    // The respawn point is half a unit above the checkpoint's transform, not on it. A current
    // checkpoint must be set, which Visit asserts before a test gets here.
    const Vec3 spawn = w.lm()->currentCheckpointTransform->position() + Vec3(0.0f, 0.5f, 0.0f);
    return glm::length(w.Find("/Player")->transform()->position() - spawn);
}

TEST(Falls, FiveFallsUseTheChancesAndTheSixthOpensTheFailedPanel) {
    FlowWorld w;
    w.Visit();
    EXPECT_EQ(FlowWorld::Chances(), 5);
    ExpectSlots(w, 5);
    EXPECT_FALSE(w.Active("/GameCanvas/BallIcon")) << "the first draw hides the icon";
    EXPECT_TRUE(w.Active("/GameCanvas/Chances/Slot0/Balls/Ball0")) << "selected ball 0";
    EXPECT_FALSE(w.Active("/GameCanvas/Chances/Slot0/Balls/Ball1"));

    // Each Fall call waits long enough for the fall routine to end, so the count, the slots and
    // the position are all read after the respawn. The chances go 4, 3, 2, 1, 0.
    for (int fall = 1; fall <= 5; ++fall) {
        w.Fall();
        EXPECT_EQ(FlowWorld::Chances(), 5 - fall) << "fall " << fall;
        ExpectSlots(w, 5 - fall);
        EXPECT_LT(DistanceToRespawn(w), 0.05f) << "fall " << fall << ": back at the spawn";
        EXPECT_FALSE(w.Active("/Panels/FailedPanel"));
    }
    // The sixth fall starts with no chance left, so it takes the other branch: the level fails and
    // the count stays at 0 instead of going negative.
    w.Fall();
    EXPECT_TRUE(w.lm()->isFailed);
    EXPECT_TRUE(w.Active("/Panels/FailedPanel"));
    EXPECT_EQ(FlowWorld::Chances(), 0);
    // The boundary lies 6 m under the course, so a ball left down there is well over 3 units from
    // the respawn point.
    EXPECT_GT(DistanceToRespawn(w), 3.0f) << "no respawn with no chance left";
}

// Played by finger: the fall past checkpoint 2 puts the ball back there, one slot emptier.
TEST(Falls, AScriptedFallRespawnsAtTheLastCheckpointWithOneChanceFewer) {
    FlowWorld w;
    w.Script("fall.txt");
    w.Visit();
    ExpectSlots(w, 5);
    // Visit has already used 1.5 s of the script, so this stops about 6.2 s into it, while the
    // ball is below the track and the fall routine is still running.
    w.engine.RunSeconds(4.7f);
    EXPECT_LT(w.Find("/Player")->transform()->position().y, -2.0f) << "off the side";
    EXPECT_EQ(FlowWorld::Chances(), 5) << "the chance goes when the fall routine ends";
    w.engine.RunSeconds(3.0f);
    EXPECT_EQ(FlowWorld::Chances(), 4);
    ExpectSlots(w, 4);
    EXPECT_EQ(w.lm()->currentCheckpointTransform.Get(),
              w.Find("/Courses/Course0/CP2/Spawn")->transform());
    EXPECT_LT(DistanceToRespawn(w), 0.05f);
}

TEST(Falls, WithoutARespawnPointTheSceneReloadsAndKeepsTheChance) {
    FlowWorld w;
    w.Visit();
    // Visit has made sure that a respawn point is set, so it must be cleared by hand to reach the
    // reload branch.
    w.lm()->currentCheckpointTransform = {};
    w.Find("/Marks/Exit")->SetActive(true);  // gone when the scene is loaded anew
    w.Place({6.0f, 0.5f, 5.0f});
    // This pointer belongs to the scene that is about to be replaced. The loop below stops before
    // the delayed reload, and the boundary must not be used after that.
    DropBoundary* boundary = w.Boundary();
    bool fell = false;
    // Runs until a failure has both begun and ended: fell remembers that isFail was once true, and
    // the loop stops at the first frame where it is false again. The cap of 300 frames keeps a
    // missed boundary from hanging the test.
    for (int frame = 0; frame < 300 && !(fell && !boundary->isFail); ++frame) {
        w.engine.Frame();
        fell = fell || boundary->isFail;
    }
    ASSERT_TRUE(fell);
    EXPECT_EQ(FlowWorld::Chances(), 5) << "the failure took no chance";
    EXPECT_TRUE(w.Active("/Marks/Exit")) << "the reload waits 0.2 s";
    w.engine.RunSeconds(0.4f);
    EXPECT_FALSE(w.Active("/Marks/Exit")) << "the scene was reloaded";
    EXPECT_FALSE(w.Active("/Panels/FailedPanel"));
}

TEST(Falls, ASecondEntryDuringTheFallIsIgnoredAndTheNextFallCounts) {
    FlowWorld w;
    w.Visit();
    w.Place({6.0f, 0.5f, 5.0f});
    DropBoundary* boundary = w.Boundary();
    // Stops on the first frame of the failure, so the second entry below arrives while the fall
    // routine is still running.
    for (int frame = 0; frame < 200 && !boundary->isFail; ++frame) w.engine.Frame();
    ASSERT_TRUE(boundary->once);
    // The handler is called directly with the ball's own collider. If this entry were accepted
    // too, the fall would cost two chances and leave 3.
    boundary->OnTriggerEnter(w.BallCollider());  // the ball touching the volume again
    w.engine.RunSeconds(FlowWorld::kFallSeconds);
    EXPECT_EQ(FlowWorld::Chances(), 4) << "one fall, one chance";
    EXPECT_FALSE(boundary->once) << "the respawn re-arms the boundary";
    // A flag that reads false is not enough; this fall shows that the boundary really reacts again
    // after the respawn.
    w.Fall();
    EXPECT_EQ(FlowWorld::Chances(), 3);
}

TEST(Falls, APropSplashesWithoutFailing) {
    FlowWorld w;
    w.Visit();
    // Only the crate is moved, far to the side at x = 30, which also makes the splash position
    // easy to tell from the ball's.
    w.Place({30.0f, 0.0f, 0.0f}, "/Crate");
    w.engine.RunSeconds(FlowWorld::kFallSeconds);
    auto* splash = w.Find("/WaterSplash");
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_TRUE(splash->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_NEAR(splash->transform()->position().x, 30.0f, 0.5f) << "at the prop";
    EXPECT_EQ(FlowWorld::Chances(), 5);
    // A prop must not use up the guard, or the ball's next fall would be ignored.
    EXPECT_FALSE(w.Boundary()->once);
    EXPECT_FALSE(w.Active("/Panels/FailedPanel"));
}

TEST(Falls, TheLastCheckpointPassedIsTheRespawnPoint) {
    FlowWorld w;
    w.Visit();
    w.Place({0.0f, 0.5f, 20.0f});  // inside checkpoint 3
    // Moving the ball does not report the trigger by itself; a few frames let the physics step see
    // the overlap.
    w.engine.RunFrames(5);
    EXPECT_EQ(w.lm()->currentCheckpoint, 3);
    // Going from checkpoint 3 back to 2 shows that the latest one touched wins, not the highest
    // number.
    w.Place({0.0f, 0.5f, 8.0f});  // back through checkpoint 2
    w.engine.RunFrames(5);
    EXPECT_EQ(w.lm()->currentCheckpoint, 2);
    engine::Transform* cp2 = w.Find("/Courses/Course0/CP2/Spawn")->transform();
    EXPECT_EQ(w.lm()->currentCheckpointTransform.Get(), cp2);
    w.Fall();
    EXPECT_LT(glm::length(w.Find("/Player")->transform()->position() -
                          (cp2->position() + Vec3(0.0f, 0.5f, 0.0f))),
              0.05f);
}

TEST(Falls, AFallAfterTheFinishCostsNothing) {
    FlowWorld w;
    w.Visit();
    // Marks the level as finished without touching the finish line, so the fall that follows is an
    // ordinary one in every other respect.
    w.lm()->InitComplete();
    w.Fall();
    EXPECT_EQ(FlowWorld::Chances(), 5);
    EXPECT_FALSE(w.lm()->isFailed);
    EXPECT_FALSE(w.Active("/Panels/FailedPanel"));
}

TEST(Falls, TheFallFreezesTheBallAndTheRespawnRestoresBallAndCamera) {
    FlowWorld w;
    w.Visit();
    SmoothFollow* cam = SmoothFollow::Existing();
    engine::Rigidbody* body = w.Body();
    w.Place({6.0f, 0.5f, 5.0f});
    DropBoundary* boundary = w.Boundary();
    // Stops as soon as the fall starts, because the frozen state checked below is undone when the
    // routine ends.
    for (int frame = 0; frame < 200 && !boundary->isFail; ++frame) w.engine.Frame();
    ASSERT_TRUE(boundary->isFail);
    // Position Y is left out of the mask, so the ball keeps sinking but can neither drift sideways
    // nor spin.
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezePositionX |
                                     RigidbodyConstraints::FreezePositionZ |
                                     RigidbodyConstraints::FreezeRotation);
    EXPECT_FLOAT_EQ(body->drag, 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.5f);
    EXPECT_TRUE(cam->FailCheck) << "the fall camera trigger framed the fall";
    EXPECT_FLOAT_EQ(cam->reachDamping, 200.0f);
    // The extra gravity: 2.7 g in total, against about 1 g with the drag of 0.5.
    const float v0 = body->velocity().y;
    // Over 0.2 s the limit below is 0.2 * 9.81 * 2, about 3.9 m/s of added downward speed. Normal
    // gravity gives at most about 2.0 and 2.7 g about 5.3 before drag, so the limit lies clearly
    // between the two.
    w.engine.RunSeconds(0.2f);
    EXPECT_LT(body->velocity().y - v0, -0.2f * 9.81f * 2.0f);

    w.engine.RunSeconds(FlowWorld::kFallSeconds);
    EXPECT_FLOAT_EQ(body->drag, 0.3f);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.7f);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
    EXPECT_FALSE(cam->FailCheck);
    EXPECT_FALSE(cam->startMove);
    // Compared with the camera's own GamePlayCamera settings instead of fixed numbers, so the
    // fixture can be tuned freely. The height comes from HeightSub.
    EXPECT_FLOAT_EQ(cam->distance, cam->GamePlayCamera.Distance);
    EXPECT_FLOAT_EQ(cam->height, cam->GamePlayCamera.HeightSub);
    EXPECT_FLOAT_EQ(cam->reachDamping, cam->GamePlayCamera.ReachDamping);
    EXPECT_FLOAT_EQ(cam->heightDamping, cam->GamePlayCamera.HeightDamping);
    // Because the ball ends up kinematic, Place has to make it dynamic again before each further
    // fall.
    EXPECT_TRUE(body->isKinematic()) << "the ball waits at the respawn point";
}

}  // namespace
}  // namespace zelvo::game::test
