// Far course elements sleep and, woken, are where a twin that never slept is: each kind is
// laid twice, one far from the focus and one at it, then the focus moves from the one to the
// other (the sleeper wakes at the moment its twin falls asleep, so both must agree).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "CourseRig.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentLists.h"
#include "engine/core/PoseInterpolation.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/SmoothFollow.h"
#include "game/course/Rotate.h"

namespace zelvo::game::test {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Transform;

constexpr float kFar = 5000.0f;    // metres from the first focus
constexpr float kRadius = 650.0f;  // what the game's camera keeps running

struct Laid {
    Transform* moving;  // what the element moves
    engine::DormantElement* element;
    engine::Rigidbody* body = nullptr;  // a kinematic body on what it moves, if any
};

struct Kind {
    const char* name;
    // Puts the element on `go` (inactive, as a course is built).
    std::function<Laid(GameObject* go)> make;
};

Laid Spinner(GameObject* go) {
    go->transform()->SetLocalEulerAngles(Vec3(0.0f, 30.0f, 0.0f));
    return {go->transform(), go->AddComponent<Rotate>()};
}

// An animator with `controller`: on a child "Ram" that it moves (the crusher's), or on the
// object, turning a child "Ring" (the gate's).
Laid Animated(GameObject* go, const std::string& controller, bool onRam,
              engine::AnimatorUpdateMode mode) {
    GameObject* child = go->scene()->CreateObject(onRam ? "Ram" : "Ring", go->transform());
    auto* anim = (onRam ? child : go)->AddComponent<Animator>();
    anim->controller = AnimatorController::Load(controller);
    anim->updateMode = mode;
    return {child->transform(), anim};
}

// The crusher as laid: its ram a kinematic body with the crushing trigger below it.
Laid CrusherWithBody(GameObject* go) {
    Laid laid = Animated(go, "anim/crusher.json", true, engine::AnimatorUpdateMode::Normal);
    GameObject* ram = laid.moving->gameObject();
    laid.body = ram->AddComponent<engine::Rigidbody>();
    laid.body->isKinematicField = true;
    laid.body->useGravity = false;
    GameObject* crush = go->scene()->CreateObject("Crush", laid.moving);
    auto* box = crush->AddComponent<engine::BoxCollider>();
    box->size = Vec3(2.4f, 1.3f, 2.2f);
    box->isTrigger = true;
    return laid;
}

// `kind` laid at `at`, then switched on.
Laid Lay(CourseRig& rig, const Kind& kind, const char* name, const Vec3& at) {
    GameObject* go = rig.Point(name, at);
    go->SetActive(false);
    const Laid laid = kind.make(go);
    go->SetActive(true);
    return laid;
}

const Kind kKinds[] = {
    {"coin spinner", Spinner},
    {"crusher ram",
     [](GameObject* go) {
         return Animated(go, "anim/crusher.json", true, engine::AnimatorUpdateMode::Normal);
     }},
    {"crusher ram in the physics step",
     [](GameObject* go) {
         return Animated(go, "anim/crusher.json", true, engine::AnimatorUpdateMode::AnimatePhysics);
     }},
    {"crusher ram with its kinematic body and trigger", CrusherWithBody},
    {"gate ring waiting for its trigger",
     [](GameObject* go) {
         return Animated(go, "anim/checkpoint_gate.json", false,
                         engine::AnimatorUpdateMode::Normal);
     }},
};

class FarElements : public ::testing::TestWithParam<Kind> {
protected:
    void Focus(float x) { rig.engine.dormancy().SetFocus(Vec3(x, 0.0f, 0.0f), kRadius); }
    std::size_t Updated() { return rig.engine.lists().Size(engine::ComponentLists::kUpdate); }
    std::size_t AnimatedCount() {
        return rig.engine.GetModule<engine::AnimationSystem>()->animatorCount();
    }
    int Awake() { return rig.engine.GetModule<engine::PhysicsWorld>()->awakeObjectCount(); }
    bool Resting(const engine::Rigidbody* b) {
        return rig.engine.GetModule<engine::PoseInterpolation>()->resting(b->transform());
    }
    // Poses as laid: `a` and `b` stand at their own places.
    static void ExpectSamePose(const Transform* a, const Vec3& aAt, const Transform* b,
                               const Vec3& bAt, const char* when) {
        const Vec3 pa = (a->localPosition() - aAt) - (b->localPosition() - bAt);
        EXPECT_LT(glm::length(pa), 1e-3f) << when;
        const float turn =
            glm::degrees(glm::angle(a->localRotation() * glm::inverse(b->localRotation())));
        EXPECT_LT(std::min(turn, 360.0f - turn), 0.05f) << when;
    }

    CourseRig rig;
};

TEST_P(FarElements, WokenWhereItsTwinThatKeptRunningIs) {
    const Kind& kind = GetParam();
    Focus(0.0f);
    const std::size_t updatedAlone = Updated(), animatedAlone = AnimatedCount();
    const Laid nearLaid = Lay(rig, kind, "Near", Vec3(0.0f));
    Transform* near = nearLaid.moving;
    const std::size_t updatedNear = Updated(), animatedNear = AnimatedCount();
    const Laid laid = Lay(rig, kind, "Far", Vec3(kFar, 0.0f, 0.0f));
    Transform* far = laid.moving;
    const engine::DormantElement* sleeper = laid.element;
    EXPECT_TRUE(sleeper->asleep()) << "laid where the focus does not reach";

    const Vec3 farAt = far->localPosition();
    const Vec3 nearAt = near->localPosition();
    const engine::Quat farTurn = far->localRotation();
    rig.Step(157);  // an odd time, to land between keys
    EXPECT_EQ(Updated(), updatedNear) << "the sleeper takes no part in the frame's updates";
    EXPECT_EQ(AnimatedCount(), animatedNear) << "nor in the animation steps";
    EXPECT_EQ(far->localPosition(), farAt) << "asleep, nothing writes it";
    EXPECT_EQ(far->localRotation(), farTurn);
    EXPECT_TRUE(updatedNear > updatedAlone || animatedNear > animatedAlone) << "it works when near";
    const int awakeOne = Awake();
    if (laid.body) {
        EXPECT_TRUE(laid.body->dormant());
        EXPECT_TRUE(Resting(laid.body)) << "pose interpolation leaves it alone";
        EXPECT_FALSE(Resting(nearLaid.body));
    }

    Focus(kFar);  // wakes the far one, puts the near one to sleep
    EXPECT_FALSE(sleeper->asleep());
    ExpectSamePose(far, farAt, near, nearAt, "woken after 157 frames");
    rig.Step(61);
    if (laid.body) {
        EXPECT_FALSE(laid.body->dormant());
        EXPECT_FALSE(Resting(laid.body));
        EXPECT_TRUE(nearLaid.body->dormant());
        EXPECT_LT(glm::length(laid.body->position() - far->position()), 1e-4f)
            << "the simulation follows the woken ram";
    }
    Focus(0.0f);  // and back: the near one catches up
    ExpectSamePose(far, farAt, near, nearAt, "the twin woken after 61 frames");
    rig.engine.dormancy().ClearFocus();
    EXPECT_EQ(rig.engine.dormancy().sleeping(), 0);
    rig.Step(10);
    ExpectSamePose(far, farAt, near, nearAt, "both running");
    // Bullet's step works on a body and its trigger only while they are awake.
    if (laid.body) {
        EXPECT_EQ(Awake(), awakeOne + 2);
        const Vec3 d = (laid.body->position() - Vec3(kFar, 0.0f, 0.0f)) - nearLaid.body->position();
        EXPECT_LT(glm::length(d), 1e-3f) << "the bodies where the twins are";
        EXPECT_EQ(rig.engine.GetModule<engine::PhysicsWorld>()->awakeOutsideLists(), 0)
            << "the step's passes over the awake objects see every awake one";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FarElements, ::testing::ValuesIn(kKinds), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
});

TEST(FarElementsAnimator, ASleeperSetFromOutsideWakesAndFollowsLikeItsTwin) {
    CourseRig rig;
    rig.engine.dormancy().SetFocus(Vec3(0.0f), kRadius);
    const Kind gate{"gate", [](GameObject* go) {
                        return Animated(go, "anim/checkpoint_gate.json", false,
                                        engine::AnimatorUpdateMode::Normal);
                    }};
    auto* near =
        Lay(rig, gate, "Near", Vec3(0.0f)).moving->parent()->gameObject()->GetComponent<Animator>();
    auto* far = Lay(rig, gate, "Far", Vec3(kFar, 0.0f, 0.0f))
                    .moving->parent()
                    ->gameObject()
                    ->GetComponent<Animator>();
    rig.Step(40);
    ASSERT_TRUE(far->asleep());
    near->SetTrigger("Up");
    far->SetTrigger("Up");  // the ball takes the gate: it must rise as it would have
    EXPECT_FALSE(far->asleep());
    rig.Step(30);
    EXPECT_TRUE(far->IsInState("Up"));
    const Transform* a = near->transform()->Find("Ring");
    const Transform* b = far->transform()->Find("Ring");
    EXPECT_LT(glm::length(a->localPosition() - b->localPosition()), 1e-4f);
    EXPECT_GT(b->localPosition().y, 0.3f) << "rising";
}

TEST(FarElementsAnimator, OneThatCouldNotCatchUpInOneStepKeepsRunning) {
    CourseRig rig;
    rig.engine.dormancy().SetFocus(Vec3(0.0f), kRadius);
    GameObject* go = rig.Point("Far", Vec3(kFar, 0.0f, 0.0f));
    go->SetActive(false);
    auto* far = go->AddComponent<Animator>();
    // Its clip calls operations: asleep they would be missed.
    far->controller = AnimatorController::Parse(nlohmann::json::parse(R"({"length": 1, "loop": true,
                                  "events": [{"time": 0.5, "call": "SetActive", "arg": true}]})"),
                                                "inline");
    go->SetActive(true);
    rig.Step(5);
    EXPECT_FALSE(far->asleep());
    rig.engine.dormancy().SetFocus(Vec3(60.0f, 0.0f, 0.0f), kRadius);  // asked again
    EXPECT_FALSE(far->asleep());
}

TEST(FarElementsParticles, WokenWithTheCycleAndAgesOfOneThatKeptRunning) {
    CourseRig rig;
    rig.engine.dormancy().SetFocus(Vec3(0.0f), kRadius);
    auto lay = [&](const char* name, const Vec3& at) {
        GameObject* go = rig.Point(name, at);
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->rateOverTime = 24.0f;  // the side fan's streaks
        ps->startLifetime = 0.9f;
        ps->duration = 2.5f;
        ps->randomSeed = 7;
        go->SetActive(true);
        return ps;
    };
    engine::ParticleSystem* near = lay("Near", Vec3(0.0f));
    engine::ParticleSystem* far = lay("Far", Vec3(kFar, 0.0f, 0.0f));
    EXPECT_TRUE(far->asleep());
    rig.Step(20);
    EXPECT_EQ(far->particleCount(), 0) << "asleep, not advanced";
    rig.Step(217);
    rig.engine.dormancy().SetFocus(Vec3(kFar, 0.0f, 0.0f), kRadius);
    EXPECT_FALSE(far->asleep());
    EXPECT_NEAR(far->time(), near->time(), 1e-3f) << "the same point of its cycle";
    // Not the same particles (their random draws were skipped), but the same rhythm: the
    // same count, give or take one at the end of its life, of the same ages.
    EXPECT_NEAR(far->particleCount(), near->particleCount(), 1);
    EXPECT_GT(far->particleCount(), 15);
    for (const auto& p : far->particles()) {
        const bool twin =
            std::any_of(near->particles().begin(), near->particles().end(),
                        [&](const auto& q) { return std::abs(q.age - p.age) < 1e-3f; });
        EXPECT_TRUE(twin) << "a particle of age " << p.age << " that the twin has not";
    }
}

TEST(FarElementsParticles, ATrailNeverSleeps) {
    CourseRig rig;
    rig.engine.dormancy().SetFocus(Vec3(0.0f), kRadius);
    GameObject* go = rig.Point("Trail", Vec3(kFar, 0.0f, 0.0f));
    go->SetActive(false);
    auto* trail = go->AddComponent<engine::ParticleSystem>();
    trail->rateOverDistance = 10.0f;  // it follows something that moves
    go->SetActive(true);
    EXPECT_FALSE(trail->asleep());
}

TEST(FarElementsBodies, TheBallNeverSleepsAndABodyCarriedFarSleepsWhereItWasCarried) {
    CourseRig rig;
    rig.engine.dormancy().SetFocus(Vec3(0.0f), kRadius);
    rig.PlayerBall(Vec3(kFar, 0.0f, 0.0f));  // rolled far from where the focus is
    GameObject* lift = rig.Box("Lift", Vec3(0.0f, 0.0f, 20.0f), Vec3(2.0f));
    auto* body = lift->AddComponent<engine::Rigidbody>();
    body->isKinematicField = true;
    auto* pi = rig.engine.GetModule<engine::PoseInterpolation>();
    rig.Step(5);
    rig.body->SetVelocity(Vec3(3.0f, 0.0f, 0.0f));
    rig.Step(3);
    EXPECT_FALSE(rig.body->dormant()) << "a dynamic body never sleeps with its part of the world";
    EXPECT_FALSE(pi->resting(rig.ball->transform())) << "moving, it is interpolated anywhere";
    EXPECT_FALSE(body->dormant());

    lift->transform()->SetPosition(Vec3(kFar, 0.0f, 200.0f));  // carried by code that runs
    rig.Step(2);
    EXPECT_TRUE(body->dormant()) << "it sleeps with the cell it was carried into";
    lift->transform()->SetPosition(Vec3(0.0f, 0.0f, 10.0f));  // and brought back: woken
    rig.Step();
    EXPECT_FALSE(body->dormant());
    EXPECT_NEAR(body->position().z, 10.0f, 1e-4f);
}

TEST(FarElementsFocus, TheGameCameraKeepsRunningWhatItsFarPlaneReaches) {
    CourseRig rig;
    GameObject* cam = rig.Point("Main Camera", Vec3(0.0f, 5.0f, -10.0f));
    cam->AddComponent<engine::Camera>()->farClipPlane = 600.0f;
    cam->AddComponent<SmoothFollow>();
    auto* inSight = rig.Point("InSight", Vec3(0.0f, 0.0f, 590.0f))->AddComponent<Rotate>();
    auto* beyond = rig.Point("Beyond", Vec3(0.0f, 0.0f, 800.0f))->AddComponent<Rotate>();
    rig.Step();
    EXPECT_TRUE(rig.engine.dormancy().hasFocus());
    EXPECT_FALSE(inSight->asleep());
    EXPECT_TRUE(beyond->asleep());
    cam->SetActive(false);
    EXPECT_FALSE(rig.engine.dormancy().hasFocus()) << "without the camera nothing sleeps";
    EXPECT_FALSE(beyond->asleep());
}

}  // namespace
}  // namespace zelvo::game::test
