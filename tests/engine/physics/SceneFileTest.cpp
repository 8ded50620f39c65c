// Physics components built from a scene file: the registered fields and their enumeration
// names reach the simulation.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/LoadAssert.h"

namespace zelvo::engine::test {
namespace {

// Loads the scene "course" and checks that values from its file arrive in the components, first by
// reading fields back, then by running frames to see them act on the ball. The load must succeed
// before objects are looked up by name.
TEST(PhysicsSceneFile, FieldsFromTheFileDriveTheBodies) {
    EngineConfig config;
    config.frameSeconds = 0.02f;
    config.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/physics";
    Engine engine(config);
    ASSERT_LOADED(engine.LoadSceneNow("course"));
    GameObject* ball = GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass, 2.0f);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotationY);
    EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode::Continuous);
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->material->rollingFriction, 0.02f);
    EXPECT_EQ(GameObject::Find("Floor")->GetComponent<MeshCollider>()->material->frictionCombine,
              PhysicMaterialCombine::Maximum);

    // This is 0.4 s at 0.02 s a frame: gravity would have dropped a dynamic ball, while a
    // kinematic one stays at exactly 3.
    engine.RunFrames(20);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(ball->transform()->position().y, 3.0f);
    rb->SetIsKinematic(false);
    // Two seconds; free fall over the 2.75 m takes about 0.75 s, leaving the rest for settling.
    engine.RunFrames(100);
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.01f);
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);  // frozen about Y
    EXPECT_EQ(rb->angularVelocity().y, 0.0f);
}

}  // namespace
}  // namespace zelvo::engine::test
