// The second follower and the small camera components, through the frame loop.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CameraRig.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/BallSBtnCam.h"
#include "game/camera/CameraController.h"
#include "game/camera/ManualCameraClipping.h"
#include "game/camera/OnTriggerCameraTeleportEffect.h"
#include "game/camera/SmoothFollow_new.h"

namespace zelvo::game::test {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::Time;

// ---- SmoothFollow_new -------------------------------------------------------------------

struct FollowerRig : CameraRig {
    // The base rig is built first, so its pivot, ball and main camera can be wired in here. The
    // pivot faces yaw 180, which puts "behind" on the +Z side: 6 m behind (2, 0, 0) and 3 m up is
    // (2, 3, 6), the pose the snap test expects.
    FollowerRig() {
        pivot->SetPosition(Vec3(2, 0, 0));
        pivot->SetEulerAngles(Vec3(0, 180, 0));
        follower = scene->CreateObject("Follower")->AddComponent<SmoothFollow_new>();
        follower->SF_Ref = sf;
        follower->Ball_Ref = ball;
        follower->target = pivot;
        follower->distance = 6.0f;
        follower->height = 3.0f;
        follower->rotationDamping = 0.5f / (1.2f * 0.02f);  // k = 0.5 at 3 m/s
        // 50 x 0.02 = 1, so each step closes the whole height gap and the tests need not wait for
        // the height to settle.
        follower->heightDamping = 50.0f;
        ball->BallSpeedvalue = 3.0f;
    }
    engine::Transform* followerCam() const { return follower->transform(); }
    SmoothFollow_new* follower = nullptr;
};

TEST(SmoothFollowNew, SnapsBehindItsTargetAtTheFirstFrame) {
    FollowerRig rig;
    // The static instance is already set before any frame has run.
    EXPECT_EQ(SmoothFollow_new::Instance.Get(), rig.follower);
    rig.Step();
    EXPECT_NEAR(glm::distance(rig.followerCam()->position(), Vec3(2, 3, 6)), 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(rig.followerCam()->forward(),
                       glm::normalize(Vec3(2, 0, 0) - rig.followerCam()->position())),
              0.9999f);
}

struct GateCase {
    bool startMove;
    mode framing;
    bool follows;
};
// Googletest prints the parameter of a failing case through this operator.
std::ostream& operator<<(std::ostream& o, const GateCase& c) {
    return o << "startMove " << c.startMove << ", mode " << static_cast<int>(c.framing);
}

class SmoothFollowNewGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(SmoothFollowNewGate, FollowsOnlyWhileTheMainCameraFollowsInPlay) {
    FollowerRig rig;
    // The first step is used up by the snap, which does not depend on the gate. Any movement after
    // it can only come from following.
    rig.Step();  // the snap
    const Vec3 snapped = rig.followerCam()->position();
    // The gate is read from the main camera's SmoothFollow, not from the follower itself, so both
    // conditions are set on rig.sf.
    rig.sf->startMove = GetParam().startMove;
    rig.sf->currntMode = GetParam().framing;
    rig.pivot->SetPosition(Vec3(2, 0, 2));
    rig.pivot->SetEulerAngles(Vec3(0, 160, 0));
    rig.Step();
    if (!GetParam().follows) {
        // The pivot has moved and turned by now, so an unchanged position proves that nothing was
        // followed.
        EXPECT_EQ(rig.followerCam()->position(), snapped);
        return;
    }
    // Half of the 20 degree turn, placed on the wanted position without gliding.
    Vec3 expected = BehindAt(Vec3(2, 0, 2), 170.0f, 6.0f);
    // BehindAt keeps the pivot's height of 0, so the follower's height of 3 is filled in by hand.
    // At yaw 170 the expected place is about (0.96, 3, 7.91).
    expected.y = 3.0f;
    EXPECT_NEAR(glm::distance(rig.followerCam()->position(), expected), 0.0f, 1e-3f);
    EXPECT_NEAR(rig.follower->dummyMultiplier, 1.2f, 1e-5f);
}

// Each of the first two rows breaks one condition and leaves the other met; only the last row
// meets both.
INSTANTIATE_TEST_SUITE_P(Table, SmoothFollowNewGate,
                         ::testing::Values(GateCase{false, mode::GamePlay, false},
                                           GateCase{true, mode::WorldSelection, false},
                                           GateCase{true, mode::GamePlay, true}));

TEST(SmoothFollowNew, WaitsQuietlyWithoutTargetAndReportsAMissingMainCamera) {
    // The capture is declared before the rig, so it is listening before any component exists.
    LogCapture log;
    FollowerRig rig;
    rig.sf->startMove = true;
    rig.follower->target = nullptr;
    rig.followerCam()->SetPosition(Vec3(9, 9, 9));
    rig.Step(5);
    EXPECT_EQ(rig.followerCam()->position(), Vec3(9, 9, 9));
    // A missing target is a normal waiting state and must not be logged, unlike the missing SF_Ref
    // below.
    EXPECT_FALSE(log.Contains("SmoothFollow_new"));

    rig.follower->target = rig.pivot;
    rig.follower->SF_Ref = nullptr;
    rig.Step(5);
    // Five frames with the missing reference produce a single line, so the report does not repeat
    // every frame.
    EXPECT_EQ(log.Count("SmoothFollow_new on /Follower: SF_Ref is missing"), 1);
    EXPECT_EQ(rig.followerCam()->position(), Vec3(9, 9, 9));
}

// ---- CameraController -------------------------------------------------------------------

TEST(CameraController, KeepsTheOffsetOfTheFirstFrame) {
    // The offset is camera minus player at the first frame: (1, 4, -6) - (1, 0, 0) = (0, 4, -6).
    // Both positions must therefore be set before that frame. Later the player at (10, 2, 3) puts
    // the camera at (10, 6, -3).
    engine::Engine engine;
    engine::Scene* scene = engine.CreateScene("s");
    engine::Transform* player = scene->CreateObject("Player")->transform();
    player->SetPosition(Vec3(1, 0, 0));
    auto* follower = scene->CreateObject("Cam")->AddComponent<CameraController>();
    follower->transform()->SetPosition(Vec3(1, 4, -6));
    follower->player = player;
    engine.Frame();
    EXPECT_EQ(follower->offset, Vec3(0, 4, -6));
    player->SetPosition(Vec3(10, 2, 3));
    engine.Frame();
    EXPECT_EQ(follower->transform()->position(), Vec3(10, 6, -3));
}

// ---- BallSBtnCam ------------------------------------------------------------------------

struct CarouselRig {
    CarouselRig() {
        GameObject* host = scene->CreateObject("Carousel");
        rail = scene->CreateObject("Rail", host->transform())->transform();
        for (int i = 0; i < 3; ++i)
            balls.push_back(scene->CreateObject("Ball" + std::to_string(i), rail)->transform());
        // The host is switched off while the carousel is added and filled, so the component wakes
        // with its balls and rail in place. Switching it on again starts the schedule that the
        // tests time.
        host->SetActive(false);
        carousel = host->AddComponent<BallSBtnCam>();
        for (auto* b : balls) carousel->Balls.emplace_back(b->gameObject());
        carousel->MovingObj = rail;
        host->SetActive(true);
    }
    // Runs until game time `t` (seconds since the carousel became active).
    void RunUntil(float t) {
        while (Time::time() < t) engine.Frame();
    }
    // The order matters: the scene's initialiser calls the engine, so the engine has to be
    // declared first.
    engine::Engine engine;
    engine::Scene* scene = engine.CreateScene("s");
    engine::Transform* rail = nullptr;
    std::vector<engine::Transform*> balls;
    BallSBtnCam* carousel = nullptr;
};

TEST(BallSBtnCam, ThreeBallsCycleTheRailThroughFiveTenZero) {
    CarouselRig rig;
    rig.RunUntil(1.9f);
    EXPECT_EQ(rig.rail->localPosition().z, 0.0f) << "the first advance waits delayCall";
    // The rail stands at 5 m times the counter. On three balls the counter goes 1, 2, 0, which
    // gives 5, 10, 0 and then starts over.
    const std::vector<float> expected = {5, 10, 0, 5, 10};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Advances come every 2 s and each tween takes 1 s. For i = 0 the rail starts at 2 s,
        // arrives at 3 s and is read at 3.1 s, well before the next advance at 4 s.
        rig.RunUntil(2.0f * static_cast<float>(i + 1) + 1.1f);  // advance, then the 1 s tween
        EXPECT_NEAR(rig.rail->localPosition().z, expected[i], 1e-4f) << "advance " << i + 1;
    }
}

TEST(BallSBtnCam, ReEnablingRestartsTheScheduleInsteadOfAddingOne) {
    CarouselRig rig;
    rig.RunUntil(2.5f);
    ASSERT_EQ(rig.carousel->counter, 1);
    rig.carousel->SetEnabled(false);
    rig.carousel->SetEnabled(true);  // a new schedule from now: next advance at 4.5
    // The old schedule would have advanced at 4.0, so a counter still at 1 shows that it was
    // dropped.
    rig.RunUntil(4.4f);
    EXPECT_EQ(rig.carousel->counter, 1);
    // The new schedule advances at 4.5 and next at 6.5. A leftover second schedule would have
    // added advances at 4 and 6 and changed the count.
    rig.RunUntil(6.4f);
    EXPECT_EQ(rig.carousel->counter, 2) << "one advance per delayCall, not two";

    rig.carousel->gameObject()->SetActive(false);
    rig.RunUntil(9.0f);
    EXPECT_EQ(rig.carousel->counter, 2) << "an inactive carousel stands still";
    // Activation at 9 s starts the wait afresh, so the next advance falls at 11 s. The two checks
    // at 10.9 and 11.1 bracket it, and the counter wraps from 2 to 0.
    rig.carousel->gameObject()->SetActive(true);
    rig.RunUntil(10.9f);
    EXPECT_EQ(rig.carousel->counter, 2);
    rig.RunUntil(11.1f);
    EXPECT_EQ(rig.carousel->counter, 0);
}

TEST(BallSBtnCam, WithoutARailItCountsAndReportsOnce) {
    LogCapture log;
    CarouselRig rig;
    // The rail is removed before the first frame, so all three advances, at 2, 4 and 6 s, run
    // without it.
    rig.carousel->MovingObj = nullptr;
    rig.RunUntil(6.5f);
    EXPECT_EQ(rig.carousel->counter, 0) << "three advances on three balls wrap to 0";
    EXPECT_EQ(log.Count("BallSBtnCam on /Carousel: MovingObj is missing"), 1);
}

// ---- ManualCameraClipping ----------------------------------------------------------------

TEST(ManualCameraClipping, SetsThePerLayerDistancesOfItsCameraAtTheFirstFrame) {
    engine::Engine engine;
    GameObject* go = engine.CreateScene("s")->CreateObject("Cam");
    auto* camera = go->AddComponent<engine::Camera>();
    auto* clipping = go->AddComponent<ManualCameraClipping>();
    // This must be fatal, because the loop below indexes 32 entries.
    ASSERT_EQ(clipping->layerClipDistances.size(), 32u);
    // A different value for each layer makes a shifted or swapped index visible.
    for (int i = 0; i < 32; ++i) clipping->layerClipDistances[i].clipDistance = 10.0f * i;
    engine.Frame();
    for (int i = 0; i < 32; ++i) EXPECT_EQ(camera->layerCullDistances[i], 10.0f * i) << i;
}

TEST(ManualCameraClipping, BadSceneDataIsReportedAndLeavesTheCameraAlone) {
    LogCapture log;
    engine::Engine engine;
    engine::Scene* scene = engine.CreateScene("s");
    GameObject* shortList = scene->CreateObject("Short");
    auto* camera = shortList->AddComponent<engine::Camera>();
    // The list shrinks from its default 32 entries to 5, the count that the log line has to name.
    shortList->AddComponent<ManualCameraClipping>()->layerClipDistances.resize(5, {"x", 3.0f});
    scene->CreateObject("NoCamera")->AddComponent<ManualCameraClipping>();
    engine.Frame();
    EXPECT_EQ(log.Count("ManualCameraClipping on /Short: layerClipDistances has 5 entries, 32 "
                        "needed"),
              1);
    EXPECT_EQ(log.Count("ManualCameraClipping on /NoCamera: its object has no Camera"), 1);
    // A short list is rejected as a whole: even the first five layers keep their distance of 0.
    for (float d : camera->layerCullDistances) EXPECT_EQ(d, 0.0f);
}

// ---- OnTriggerCameraTeleportEffect --------------------------------------------------------

struct TeleportCounts {
    // The times start at -1, which no game time can be, so an event that did not fire is
    // recognisable.
    int instant = 0;
    int delayed = 0;
    int exit = 0;
    float instantAt = -1.0f;
    float delayedAt = -1.0f;
};

// A body of the given tag glides through a trigger box; returns what fired and when.
TeleportCounts PassThrough(const std::string& tag) {
    engine::Engine engine;
    engine::Scene* scene = engine.CreateScene("s");
    GameObject* volume = scene->CreateObject("Portal");
    volume->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* effect = volume->AddComponent<OnTriggerCameraTeleportEffect>();
    effect->tags = {"Player", "Props"};
    effect->ontriggerEnterDelay = 0.5f;
    TeleportCounts counts;
    // The listeners write to the local counts by reference. That works because frames run only
    // inside this function.
    effect->OnTriggerEnterEventInstant.AddListener([&] {
        ++counts.instant;
        counts.instantAt = Time::time();
    });
    effect->OnTriggerEnterEvent.AddListener([&] {
        ++counts.delayed;
        counts.delayedAt = Time::time();
    });
    effect->OnTriggerExitEvent.AddListener([&] { ++counts.exit; });

    GameObject* mover = scene->CreateObject("Mover");
    mover->tag = tag;
    mover->transform()->SetPosition(Vec3(0, 0, -3));
    mover->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    auto* body = mover->AddComponent<engine::Rigidbody>();
    // Without gravity the body stays on the Z axis and goes straight through the volume at the
    // origin. At 5 m/s from z = -3 it passes the centre after about 0.6 s, so 3 s leave time for
    // the delayed event and the exit.
    body->useGravity = false;
    engine.Frame();
    body->SetVelocity(Vec3(0, 0, 5));
    engine.RunSeconds(3.0f);
    return counts;
}

TEST(OnTriggerCameraTeleportEffect, ATaggedColliderFiresEnterAtOnceThenAfterTheDelayThenExit) {
    const TeleportCounts c = PassThrough("Player");
    EXPECT_EQ(c.instant, 1);
    EXPECT_EQ(c.delayed, 1);
    EXPECT_EQ(c.exit, 1);
    // The delay can only end on a frame, so the tolerance spans about two frames of 1/60 s.
    EXPECT_NEAR(c.delayedAt - c.instantAt, 0.5f, 0.04f);
}

TEST(OnTriggerCameraTeleportEffect, OtherTagsFireNothing) {
    const TeleportCounts c = PassThrough("Untagged");
    EXPECT_EQ(c.instant + c.delayed + c.exit, 0);
}

}  // namespace
}  // namespace zelvo::game::test
