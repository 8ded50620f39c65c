// Drawing between physics steps: at 60 frames a second a 50 Hz body and a camera that
// follows in the physics step are drawn one even step apart every frame, while the logic
// keeps reading the stepped poses; moves outside the step are drawn as they are.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PoseInterpolation.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace zelvo::engine {
namespace {

// Moves its object 0.1 m along +X per physics step, or per frame in LateUpdate.
class Stepper : public Component {
public:
    bool late = false;
    void FixedUpdate() override {
        if (!late) transform()->Translate(Vec3(0.1f, 0.0f, 0.0f), true);
    }
    void LateUpdate() override {
        if (late) transform()->Translate(Vec3(0.1f, 0.0f, 0.0f), true);
    }
};
ZELVO_COMPONENT(Stepper, Component) {}

class Interpolation : public ::testing::Test {
protected:
    void SetUp() override { Physics::SetGravity(Vec3(0.0f)); }
    void TearDown() override { Physics::SetGravity(Vec3(0.0f, -9.81f, 0.0f)); }
    Rigidbody* Body() {
        GameObject* go = scene->CreateObject("Ball");
        go->AddComponent<SphereCollider>();
        auto* body = go->AddComponent<Rigidbody>();
        body->useGravity = false;
        // The drawn model is a child: it is carried with the body.
        GameObject* model = scene->CreateObject("Model", go->transform());
        model->transform()->SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
        model->AddComponent<MeshRenderer>();
        return body;
    }
    Camera* FollowCamera(bool late) {
        GameObject* go = scene->CreateObject("Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(Vec3(0.0f, 2.0f, -8.0f));
        go->AddComponent<Stepper>()->late = late;
        return go->AddComponent<Camera>();
    }
    Vec3 Drawn(const Transform* t) const { return PoseInterpolation::Current()->DrawnPosition(t); }
    Engine engine;
    Scene* scene = engine.CreateScene("s");
};

TEST_F(Interpolation, ABodyIsDrawnAtAnEvenPaceWhileItsStepsAreUneven) {
    Rigidbody* body = Body();
    Transform* model = body->transform()->GetChild(0);
    engine.Frame(1.0f / 60.0f);
    body->SetVelocity(Vec3(6.0f, 0.0f, 0.0f));
    for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60.0f);

    std::vector<float> drawn, stepped;
    for (int i = 0; i < 12; ++i) {
        engine.Frame(1.0f / 60.0f);
        drawn.push_back(Drawn(model).x);
        stepped.push_back(body->transform()->position().x);
        EXPECT_FLOAT_EQ(Drawn(model).y, 1.0f) << "the child is carried with the body";
    }
    int repeats = 0;
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i] - drawn[i - 1], 6.0f / 60.0f, 2e-3f) << "frame " << i;
        repeats += stepped[i] == stepped[i - 1];
        // One step behind at most, never ahead of the simulation.
        EXPECT_LE(drawn[i], stepped[i] + 1e-4f);
        EXPECT_GE(drawn[i], stepped[i] - 6.0f * 0.02f - 1e-4f);
    }
    EXPECT_GE(repeats, 1) << "the logic reads the stepped pose, which stands still some frames";
    // What the renderer draws is the same drawn pose.
    const auto visible = Renderer::Current()->CollectVisible(*FollowCamera(false), 1.0f);
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_NEAR(visible[0].model[3].x, drawn.back(), 1e-5f);
}

TEST_F(Interpolation, ACameraFollowingInTheStepIsInterpolatedOneMovedLateIsNot) {
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "moved in LateUpdate" : "moved in the physics step");
        Camera* camera = FollowCamera(late);
        std::vector<float> drawn;
        for (int i = 0; i < 13; ++i) {
            engine.Frame(1.0f / 60.0f);
            const Renderer::DrawnView view = Renderer::Current()->ViewOf(*camera, 1.0f);
            if (late) {
                EXPECT_EQ(view.position, camera->transform()->position());
            } else {
                drawn.push_back(view.position.x);
            }
        }
        for (std::size_t i = 2; i < drawn.size(); ++i)
            EXPECT_NEAR(drawn[i] - drawn[i - 1], 0.1f * 50.0f / 60.0f, 1e-3f) << "frame " << i;
        camera->gameObject()->SetActive(false);
    }
}

TEST_F(Interpolation, ABodyBulletPutToSleepRestsAndIsDrawnEvenlyAgainOnceItMoves) {
    Rigidbody* body = Body();
    PoseInterpolation* pi = PoseInterpolation::Current();
    for (int i = 0; i < 400 && !body->IsSleeping(); ++i) engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(body->IsSleeping());
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(pi->resting(body->transform())) << "asleep, the steps and frames skip it";
    EXPECT_EQ(pi->trackedCount(), 1);

    body->SetVelocity(Vec3(6.0f, 0.0f, 0.0f));
    std::vector<float> drawn;
    for (int i = 0; i < 12; ++i) {
        engine.Frame(1.0f / 60.0f);
        drawn.push_back(Drawn(body->transform()).x);
        EXPECT_LE(drawn.back(), body->transform()->position().x + 1e-4f);
    }
    EXPECT_FALSE(pi->resting(body->transform()));
    EXPECT_GE(drawn.front(), 0.0f);
    // From its first step on it is drawn between the steps' poses, as if it never slept.
    for (std::size_t i = 1; i < drawn.size(); ++i)
        EXPECT_NEAR(drawn[i] - drawn[i - 1], 6.0f / 60.0f, 2e-3f) << "frame " << i;
}

TEST_F(Interpolation, ATeleportIsDrawnWhereItLandsNotSmearedAcross) {
    Rigidbody* body = Body();
    engine.Frame(1.0f / 60.0f);
    body->SetVelocity(Vec3(6.0f, 0.0f, 0.0f));
    for (int i = 0; i < 6; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_GT(PoseInterpolation::Current()->interpolatedCount(), 0);
    body->transform()->SetPosition(Vec3(100.0f, 0.0f, 0.0f));  // a respawn between frames
    body->SetVelocity(Vec3(0.0f));
    for (int i = 0; i < 3; ++i) {
        engine.Frame(1.0f / 60.0f);
        EXPECT_NEAR(Drawn(body->transform()).x, body->transform()->position().x, 1e-4f)
            << "frame " << i;
        EXPECT_GT(Drawn(body->transform()).x, 99.0f);
    }
}

}  // namespace
}  // namespace zelvo::engine
