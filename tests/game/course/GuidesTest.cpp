// The guides of a course through the frame loop: the progress bar's follower and its reading
// along the waypoint volumes, the ground-hugging guide line, the finish that ends both, and
// the lift gate of the kit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CourseRig.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Slider.h"
#include "game/course/CourseLookAhead.h"
#include "game/course/Index.h"
#include "game/course/NavDrawLine.h"
#include "game/course/PathCalculator.h"
#include "game/course/ReachDestination.h"
#include "game/level/Activity.h"
#include "game/level/FinishTriggerEvent.h"

namespace zelvo::game::test {
namespace {

constexpr int kGround = 8;  // the "Ground" layer of the game's layer list

// A straight course along +z: waypoints every 10 m, each with its volume, a level activator
// holding them, a target point that stands for the ball and the follower that carries the
// progress bar's calculator.
struct ProgressWorld : CourseRig {
    explicit ProgressWorld(int waypoints = 5, bool activator = true) {
        GameObject* course = scene->CreateObject("Course");
        course->SetActive(false);
        if (activator) activity = course->AddComponent<Activity>();
        for (int i = 0; i < waypoints; ++i) {
            GameObject* w = Volume("W" + std::to_string(i), Vec3(0.0f, 0.0f, 10.0f * i),
                                   Vec3(8.0f, 4.0f, 1.5f));
            w->tag = "Waypoint";
            w->AddComponent<Index>()->index = i;
            w->transform()->SetParent(course->transform(), true);
            if (activity) activity->wayPoints.emplace_back(w->transform());
        }
        {
            engine::LogCapture quiet;  // the activator misses the level manager it is not about
            course->SetActive(true);
        }
        GameObject* bar = scene->CreateObject("Bar");
        slider = bar->AddComponent<engine::Slider>();
        target = Point("Ball", Vec3(0.0f));
        follower = Point("PathGuide", Vec3(0.0f));
        follower->layer = engine::Layers::kIgnoreRaycast;
        auto* body = follower->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->useGravity = false;
        auto* sphere = follower->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        chase = follower->AddComponent<ReachDestination>();
        chase->TargetObj = target->transform();
        chase->speed = 50.0f;  // one metre a 0.02 s frame
        chase->rb = body;
        calculator = follower->AddComponent<PathCalculator>();
        calculator->fill = slider;
    }
    // Moves the stand-in ball and lets the follower catch up with it.
    void Walk(float z) {
        target->transform()->SetPosition(Vec3(0.0f, 0.0f, z));
        Step(60);
    }
    float Fill() const { return slider->value(); }

    Activity* activity = nullptr;
    engine::Slider* slider = nullptr;
    GameObject* target = nullptr;
    GameObject* follower = nullptr;
    ReachDestination* chase = nullptr;
    PathCalculator* calculator = nullptr;
};

TEST(ProgressBar, ArmsThreeSecondsInAndReadsTheWaypointsAlongTheCourse) {
    ProgressWorld w;
    w.Seconds(2.9f);
    EXPECT_FALSE(w.calculator->cal) << "Init waits 3 s after the first frame";
    w.Seconds(0.2f);
    ASSERT_TRUE(w.calculator->cal);
    EXPECT_EQ(w.calculator->totalDistance, 600) << "five waypoints: 5 x 100 + 100";
    EXPECT_NEAR(w.Fill(), 0.0f, 1e-4f) << "at the first waypoint the bar is empty";

    w.Walk(15.0f);  // halfway between W1 and W2
    EXPECT_EQ(w.calculator->currentWaypoint, 1);
    EXPECT_NEAR(w.calculator->calculatedDistance, 50.0f, 1.0f);
    EXPECT_NEAR(w.Fill(), 0.25f, 0.002f) << "1 - (50 + 400) / 600";

    w.Walk(38.0f);  // short of the last volume
    EXPECT_EQ(w.calculator->currentWaypoint, 3);
    EXPECT_NEAR(w.Fill(), 1.0f - (20.0f + 200.0f) / 600.0f, 0.002f);
    EXPECT_LT(w.Fill(), 4.0f / 6.0f + 0.001f) << "(L - 1) / (L + 1) at most before the last";

    w.Walk(40.0f);
    EXPECT_EQ(w.calculator->currentWaypoint, 4);
    EXPECT_FLOAT_EQ(w.Fill(), 1.0f) << "the last waypoint's volume fills the bar";
}

TEST(ProgressBar, KeepsTheWaypointAfterAJumpBackAndReadsStrayVolumesSafely) {
    ProgressWorld w;
    w.Seconds(3.1f);
    w.Walk(25.0f);
    ASSERT_EQ(w.calculator->currentWaypoint, 2);
    // A respawn puts the ball back; the follower flies there over the line, in the air.
    w.target->transform()->SetPosition(Vec3(0.0f, 30.0f, 5.0f));
    w.Step(80);
    EXPECT_EQ(w.calculator->currentWaypoint, 2) << "only a waypoint volume changes it";
    EXPECT_LT(w.Fill(), 1.0f - (50.0f + 300.0f) / 600.0f) << "further from W3 reads less";

    // Two waypoints on one spot: the segment counts as passed instead of dividing by zero.
    w.activity->wayPoints[3] = w.activity->wayPoints[2];
    w.calculator->CalculateDistance();
    EXPECT_TRUE(std::isfinite(w.Fill()));
    EXPECT_NEAR(w.Fill(), 1.0f - 300.0f / 600.0f, 1e-4f);
}

TEST(ProgressBar, StaysIdleWithoutALevelActivator) {
    ProgressWorld w(5, false);
    w.slider->SetValue(0.3f);
    w.Seconds(3.5f);
    EXPECT_FALSE(w.calculator->cal);
    EXPECT_EQ(w.calculator->totalDistance, 0);
    w.Walk(25.0f);
    EXPECT_EQ(w.calculator->currentWaypoint, 2) << "the volumes still count";
    EXPECT_FLOAT_EQ(w.Fill(), 0.3f) << "but nothing writes the bar";
}

TEST(GuideTip, LeadsAlongTheWaypointsAheadOfTheFollowerAndStopsAtTheLast) {
    ProgressWorld w;
    // A bend: the line turns right at W2 (z = 20) towards x = 10.
    w.activity->wayPoints[3]->SetPosition(Vec3(10.0f, 0.0f, 20.0f));
    w.activity->wayPoints[4]->SetPosition(Vec3(20.0f, 0.0f, 20.0f));
    auto* tip = w.Point("GuideTip", Vec3(0.0f))->AddComponent<CourseLookAhead>();
    EXPECT_FLOAT_EQ(tip->distanceAhead, 12.0f);
    w.Walk(5.0f);
    ASSERT_EQ(w.calculator->currentWaypoint, 0);
    EXPECT_NEAR(glm::length(tip->transform()->position() - Vec3(0.0f, 0.0f, 17.0f)), 0.0f, 0.05f)
        << "12 m on from the follower's place on its segment";
    w.Walk(15.0f);
    EXPECT_NEAR(glm::length(tip->transform()->position() - Vec3(7.0f, 0.0f, 20.0f)), 0.0f, 0.05f)
        << "round the bend: 5 m to W2, then 7 m along the next segment";
    w.target->transform()->SetPosition(Vec3(20.0f, 0.0f, 20.0f));
    w.Step(60);
    EXPECT_EQ(tip->transform()->position(), Vec3(20.0f, 0.0f, 20.0f)) << "no further than the last";
}

TEST(Follower, ChasesAtItsSpeedAndCarriesItsBody) {
    CourseRig rig;
    GameObject* target = rig.Point("Target", Vec3(0.0f, 0.0f, 10.0f));
    GameObject* follower = rig.Point("Follower", Vec3(0.0f));
    auto* body = follower->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    follower->AddComponent<engine::SphereCollider>()->isTrigger = true;
    auto* chase = follower->AddComponent<ReachDestination>();
    EXPECT_FLOAT_EQ(chase->speed, 2.0f);
    chase->TargetObj = target->transform();
    chase->rb = body;
    rig.engine.Frame(1.0f / 30.0f);
    EXPECT_NEAR(follower->transform()->position().z, 2.0f / 30.0f, 1e-4f) << "about 0.067 a frame";
    EXPECT_NEAR(glm::length(chase->Dir - Vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-5f);

    // Never more than one unit a frame, whatever the speed.
    chase->speed = 1000.0f;
    rig.engine.Frame(1.0f / 30.0f);
    EXPECT_NEAR(follower->transform()->position().z, 2.0f / 30.0f + 1.0f, 1e-4f);

    // Within 1e-5 of the target it stays put.
    const Vec3 at = follower->transform()->position() + Vec3(0.0f, 0.0f, 5e-6f);
    target->transform()->SetPosition(at);
    const Vec3 before = follower->transform()->position();
    rig.engine.Frame(1.0f / 30.0f);
    EXPECT_EQ(follower->transform()->position(), before);
    EXPECT_EQ(chase->Dir, Vec3(0.0f));
    rig.engine.Frame(1.0f / 30.0f);
    EXPECT_NEAR(glm::length(body->position() - before), 0.0f, 1e-5f)
        << "the body was put where the follower is, for its trigger volumes";
}

// A ground slab on the "Ground" layer from z = 0 to z = 10 (top at y = 0.25) with a box on
// another layer hovering over part of it, and a guide line drawn over it.
struct LineWorld : CourseRig {
    LineWorld() {
        Box("Ground", Vec3(0.0f, 0.0f, 5.0f), Vec3(4.0f, 0.5f, 10.0f))->layer = kGround;
        Box("Sign", Vec3(0.0f, 3.0f, 5.0f), Vec3(4.0f, 0.5f, 2.0f));  // Default layer
        from = Point("From", Vec3(0.0f, 1.0f, 0.0f));
        to = Point("To", Vec3(0.0f, 1.0f, 10.0f));
        GameObject* go = scene->CreateObject("Guide");
        go->SetActive(false);
        line = go->AddComponent<engine::LineRenderer>();
        guide = go->AddComponent<NavDrawLine>();
        guide->startPoint = from->transform();
        guide->endPoint = to->transform();
        guide->navMeshLayerMask.value = 1 << kGround;
        guide->lineWidth = 0.5f;
    }
    GameObject* from = nullptr;
    GameObject* to = nullptr;
    engine::LineRenderer* line = nullptr;
    NavDrawLine* guide = nullptr;
};

TEST(GuideLine, DropsElevenPointsOntoTheGroundAndLeavesMissesAtTheOrigin) {
    LineWorld w;
    w.guide->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(w.line->startWidth, 0.5f) << "set from lineWidth when created";
    EXPECT_FLOAT_EQ(w.line->endWidth, 0.5f);
    w.Step(2);
    ASSERT_EQ(w.line->positionCount(), 11) << "curveResolution 10";
    for (int i = 0; i <= 10; ++i) {
        const Vec3 p = w.line->GetPosition(i);
        EXPECT_NEAR(p.z, static_cast<float>(i), 1e-3f) << "point " << i;
        EXPECT_NEAR(p.y, 0.25f, 1e-3f) << "point " << i << " lies on the ground, under the sign";
    }

    // The end beyond the slab: the samples past z = 10 find no ground.
    w.to->transform()->SetPosition(Vec3(0.0f, 1.0f, 20.0f));
    w.Step();
    EXPECT_NEAR(w.line->GetPosition(5).z, 10.0f, 1e-3f);
    for (int i = 6; i <= 10; ++i) EXPECT_EQ(w.line->GetPosition(i), Vec3(0.0f)) << "point " << i;
}

TEST(GuideLine, FollowsItsEndsEveryFrameAndRefusesNoSteps) {
    LineWorld w;
    w.guide->curveResolution = 0;
    engine::LogCapture log;
    w.guide->gameObject()->SetActive(true);
    EXPECT_TRUE(log.Contains("curveResolution 0 is below 1"));
    w.Step();
    ASSERT_EQ(w.line->positionCount(), 2);
    w.from->transform()->SetPosition(Vec3(1.0f, 1.0f, 2.0f));
    w.Step();
    EXPECT_NEAR(w.line->GetPosition(0).x, 1.0f, 1e-4f);
    EXPECT_NEAR(w.line->GetPosition(0).z, 2.0f, 1e-4f);
}

TEST(GuideLine, TheFinishTakesTheFollowerAndItsLineAway) {
    ProgressWorld w;
    GameObject* guide = w.scene->CreateObject("GuideLine");
    guide->AddComponent<engine::LineRenderer>();
    guide->AddComponent<NavDrawLine>();
    guide->transform()->SetParent(w.follower->transform(), false);
    const engine::Ref<GameObject> follower(w.follower), line(guide);

    GameObject* finish = w.Volume("Finish", Vec3(0.0f, 0.0f, 60.0f), Vec3(6.0f, 4.0f, 1.0f));
    finish->AddComponent<FinishTriggerEvent>()->tags = {"Player"};
    w.PlayerBall(Vec3(0.0f, 0.5f, 55.0f));
    w.Step();
    ASSERT_TRUE(follower && line);
    w.MoveBall(Vec3(0.0f, 0.5f, 60.0f));
    w.Step(2);
    EXPECT_FALSE(follower) << "the path guide's object is destroyed at the finish";
    EXPECT_FALSE(line);
}

TEST(LiftGate, TheKitsBarRisesWhenTheBallEntersItsRelay) {
    CourseRig rig;
    std::string error;
    GameObject* gate =
        engine::SceneLoader::InstantiatePrefab("prefabs/course/lift_gate.json", nullptr, &error);
    ASSERT_NE(gate, nullptr) << error;
    engine::GameObject* bar = gate->transform()->Find("Lift/Bar")->gameObject();
    rig.PlayerBall(Vec3(0.0f, 0.5f, -14.0f));
    rig.Seconds(0.5f);
    EXPECT_NEAR(bar->transform()->position().y, 0.75f, 1e-3f) << "closed until the ball comes";
    rig.MoveBall(Vec3(0.0f, 0.5f, -10.0f));
    rig.Seconds(1.2f);
    EXPECT_NEAR(bar->transform()->position().y, 6.35f, 1e-3f)
        << "lifted 5.6 m, clear of the camera";
}

}  // namespace
}  // namespace zelvo::game::test
