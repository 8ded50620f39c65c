// Rigid bodies through the frame loop: force modes, drag, freezes, speed limits, kinematic
// switching and moves, activation, and the Transform sync.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace zelvo::engine::test {
namespace {

// The expected values below are computed from this step length, so it has to match the time that
// Steps(1) advances, or the drag, force and distance checks fail together.
constexpr float kDt = 0.02f;

class RigidbodyTest : public PhysicsFixture {
protected:
    // A gravity-free, drag-free sphere of radius 0.5 floating in empty space.
    Rigidbody* FreeBall(float mass) {
        Rigidbody* rb = Body(Ball("Ball", {0, 10, 0}));
        rb->mass = mass;
        rb->useGravity = false;
        rb->drag = 0.0f;
        rb->angularDrag = 0.0f;
        return rb;
    }
};

// One row of the force table. Force gives F * dt / m, Acceleration a * dt, Impulse J / m, and
// VelocityChange the value itself; the turn follows the same pattern with the moment of inertia in
// place of the mass. For a solid sphere that is 0.4 * m * r * r, so radius 0.5 gives 0.1 for mass
// 1 and 0.4 for mass 4.
struct ForceCase {
    ForceMode mode;
    float mass;
    float expectedDv;  // after one step of a push of 10 along x
    float expectedDw;  // after one step of a twist of 0.2 about y (sphere: I = 0.1 m)
};

TEST_F(RigidbodyTest, EachForceModeScalesWithMassAsDocumented) {
    // With mass 4 the push of 10 gives 10 * 0.02 / 4 = 0.05 as a Force, 0.2 as an Acceleration,
    // 2.5 as an Impulse and 10 as a VelocityChange, so mixing up two modes shows in the numbers.
    const ForceCase cases[] = {
        {ForceMode::Force, 1, 10 * kDt, 0.2f * kDt / 0.1f},
        {ForceMode::Force, 4, 10 * kDt / 4, 0.2f * kDt / 0.4f},
        {ForceMode::Acceleration, 4, 10 * kDt, 0.2f * kDt},
        {ForceMode::Impulse, 1, 10, 0.2f / 0.1f},
        {ForceMode::Impulse, 4, 10.0f / 4, 0.2f / 0.4f},
        {ForceMode::VelocityChange, 4, 10, 0.2f},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + " mass " +
                     std::to_string(c.mass));
        Rigidbody* rb = FreeBall(c.mass);
        // The mass was set as a plain field, so one step runs before the push is applied and
        // measured.
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        rb->AddTorque({0, 0.2f, 0}, c.mode);
        Steps(1);
        // The tolerance is absolute below 1 and relative above it: 1e-4 for a change of 0.05, but
        // 1e-3 for a change of 10.
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f * std::max(1.0f, c.expectedDv));
        EXPECT_NEAR(rb->angularVelocity().y, c.expectedDw, 1e-4f * std::max(1.0f, c.expectedDw));
        // Continuous modes act for one step only.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f * std::max(1.0f, c.expectedDv));
        // Each case places its ball at the same point, so the old one has to be gone before the
        // next is made, or the two would overlap and push each other apart.
        Destroy(rb->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ForceAtAnOffPointPushesAndTurns) {
    Rigidbody* rb = FreeBall(1);
    Steps(1);
    // The impulse acts 0.5 to the side of the centre of mass, and both velocities are read with no
    // step in between, so an impulse has to show at once. The linear part is the same as for a
    // central push: 1 / 1 = 1.
    rb->AddForceAtPosition({0, 0, 1}, rb->worldCenterOfMass() + Vec3(0.5f, 0, 0),
                           ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-5f);
    // Torque (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0); I = 0.1.
    EXPECT_NEAR(rb->angularVelocity().y, -5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragDividesVelocityByOnePlusDragTimesStepEachStep) {
    Rigidbody* rb = FreeBall(2);
    rb->drag = 3.0f;
    rb->angularDrag = 1.5f;
    rb->SetVelocity({5, 0, 0});
    rb->SetAngularVelocity({0, 3, 0});
    // These mirror the body's speeds by hand. Each step divides by 1 + drag * dt, so after the
    // first one v is 5 / 1.06, about 4.717, and w is 3 / 1.03, about 2.913.
    float v = 5.0f;
    float w = 3.0f;
    for (int i = 0; i < 25; ++i) {
        Steps(1);
        v /= 1.0f + 3.0f * kDt;
        w /= 1.0f + 1.5f * kDt;
        // Asserting stops at the first wrong step, since an error there would carry into the later
        // ones.
        ASSERT_NEAR(rb->velocity().x, v, 1e-4f) << "step " << i;
        ASSERT_NEAR(rb->angularVelocity().y, w, 1e-4f) << "step " << i;
    }
    // The position integrates the damped velocity.
    EXPECT_NEAR(rb->position().x,
                5.0f / (1 + 3 * kDt) * kDt * (1 - std::pow(1 / (1 + 3 * kDt), 25.0f)) /
                    (1 - 1 / (1 + 3 * kDt)),
                1e-3f);
}

TEST_F(RigidbodyTest, FreezeConstraintsHoldTheirAxes) {
    GameObject* g = Ball("Ball", {0, 5, 0});
    Rigidbody* rb = Body(g);
    // X and Z stay free to move, so the test can tell a frozen axis from a body that does not move
    // at all.
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb->drag = 0;
    rb->angularDrag = 0;
    Steps(1);
    rb->SetVelocity({2, 7, 0});
    rb->AddTorque({1, 1, 1}, ForceMode::Impulse);
    Steps(20);
    EXPECT_FLOAT_EQ(rb->position().y, 5.0f);  // gravity and the set velocity do nothing on y
    // Motion on the free axis goes on unhindered: 2 * 20 * 0.02 = 0.8.
    EXPECT_NEAR(rb->position().x, 2.0f * 20 * kDt, 1e-3f);
    EXPECT_EQ(rb->angularVelocity(), Vec3(0.0f));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_FLOAT_EQ(glm::abs(glm::dot(g->transform()->rotation(), math::kIdentity)), 1.0f);

    // The constraints change on a body that is already moving. The x position must stay at the 0.8
    // reached above, even though a new velocity is set afterwards.
    rb->constraints = RigidbodyConstraints::FreezeAll;
    rb->SetVelocity({3, 3, 3});
    Steps(5);
    EXPECT_NEAR(rb->position().x, 2.0f * 20 * kDt, 1e-3f);
    EXPECT_EQ(rb->velocity(), Vec3(0.0f));
}

TEST_F(RigidbodyTest, SpeedLimitsCapVelocityAndMotion) {
    Rigidbody* rb = FreeBall(1);
    rb->maxLinearVelocity = 5.0f;
    Steps(1);
    const Vec3 start = rb->position();
    rb->SetVelocity({20, 0, 0});
    rb->SetAngularVelocity({0, 50, 0});
    Steps(1);
    EXPECT_NEAR(glm::length(rb->velocity()), 5.0f, 1e-4f);
    // The cap has to hold for the motion as well as for the reported speed: at most 5 * 0.02 = 0.1
    // in this step, where the uncapped 20 would cover 0.4.
    EXPECT_LE(rb->position().x - start.x, 5.0f * kDt + 1e-4f);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.0f, 1e-4f);  // the default limit

    rb->maxAngularVelocity = 25.0f;
    // The spin was already cut to 7, so it has to be set again for the raised limit to show.
    rb->SetAngularVelocity({0, 50, 0});
    Steps(1);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 25.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicSwitchKeepsPlaceAndZeroesVelocity) {
    // The floor's top is at y = 0, so a ball of radius 0.5 centred at 0.5 starts out resting on
    // it.
    StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* g = Ball("Ball", {0, 0.5f, 0});
    Rigidbody* rb = Body(g);
    Steps(10);
    rb->SetVelocity({3, 0, 0});
    Steps(10);
    const Vec3 at = g->transform()->position();
    rb->SetIsKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->velocity(), Vec3(0.0f));
    // While the body is kinematic, neither a push nor a velocity write may move it. The position
    // is compared exactly because it must not drift at all.
    rb->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    rb->SetVelocity({1, 1, 1});
    Steps(20);
    EXPECT_EQ(g->transform()->position(), at);
    EXPECT_EQ(rb->velocity(), Vec3(0.0f));

    // The scene field path: set the field, the next step switches.
    rb->isKinematicField = false;
    Steps(1);
    EXPECT_FALSE(rb->isKinematic());
    // Neither the 3 from before the switch nor the values written while kinematic may come back.
    // The small tolerance leaves room for the contact with the floor.
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(glm::length(g->transform()->position() - at), 0.0f, 0.01f);
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    Steps(10);
    // Without friction, 10 steps at speed 1 would cover 0.2; asking for half of that leaves room
    // for losses on the floor and still proves that the body is dynamic again.
    EXPECT_GT(g->transform()->position().x, at.x + 0.1f);
}

TEST_F(RigidbodyTest, KinematicPlatformMovedByMovePositionCarriesARestingSphere) {
    // The platform's top is at 0.25, so a ball of radius 0.5 rests with its centre at 0.75.
    GameObject* platform = StaticBox("Platform", {0, 0, 0}, {8, 0.5f, 8});
    Rigidbody* prb = platform->AddComponent<Rigidbody>();
    prb->SetIsKinematic(true);
    GameObject* ball = Ball("Ball", {0, 0.75f, 0});
    Steps(50);
    float x = 0.0f;
    float speed = 0.0f;
    for (int i = 0; i < 150; ++i) {
        // The platform speeds up by 0.01 per step and reaches 1 after 100 steps, a gentle start
        // that lets friction take the ball along. The ramp covers about 1.01 and the last 50 steps
        // another 1, so x ends near 2.01.
        speed = std::min(1.0f, speed + 0.5f * kDt);
        x += speed * kDt;
        prb->MovePosition({x, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(platform->transform()->position().x, x, 1e-4f);
    const Vec3 b = ball->transform()->position();
    // Friction with the moving surface drags the ball along (a teleported platform would
    // slide out from under it), and it stays on top.
    EXPECT_GT(b.x, 0.4f * x) << "platform at " << x;
    // The platform reaches 4 to each side of its centre, so this keeps the ball's centre at least
    // its radius of 0.5 inside the edge.
    EXPECT_LT(std::abs(b.x - x), 3.5f);
    EXPECT_NEAR(b.y, 0.75f, 0.03f);

    // A lift: the platform rises one metre and the ball rides up with it.
    float y = 0.0f;
    // Each step lifts the target by 0.01, so 100 steps raise it by 1 and the ball's resting height
    // goes from 0.75 to 1.75.
    for (int i = 0; i < 100; ++i) {
        y += 0.5f * kDt;
        prb->MovePosition({x, y, 0});
        Steps(1);
    }
    EXPECT_NEAR(ball->transform()->position().y, 1.75f, 0.05f);
}

TEST_F(RigidbodyTest, InactiveObjectLeavesTheWorldAndReturnsWhereItsTransformIs) {
    GameObject* g = Ball("Ball", {0, 5, 0});
    Steps(5);
    const int before = world().simulatedObjectCount();
    g->SetActive(false);
    // The count drops with no step in between, so deactivation has to take the object out of the
    // world at once.
    EXPECT_EQ(world().simulatedObjectCount(), before - 1);
    // Moved while inactive, the object must stay exactly there through the steps, and on its
    // return the body must start from this place and not from where it left the simulation.
    g->transform()->SetPosition({3, 9, 0});
    Steps(5);
    EXPECT_EQ(g->transform()->position(), Vec3(3, 9, 0));
    g->SetActive(true);
    Steps(1);
    EXPECT_EQ(world().simulatedObjectCount(), before);
    EXPECT_NEAR(g->transform()->position().x, 3.0f, 1e-5f);
    // The tolerance covers the fall during the one step since the return, about 9.81 * 0.02 * 0.02
    // = 0.004.
    EXPECT_NEAR(g->transform()->position().y, 9.0f, 0.05f);
}

TEST_F(RigidbodyTest, TransformWrittenByGameCodeTeleportsAndKeepsVelocity) {
    Rigidbody* rb = FreeBall(1);
    rb->SetVelocity({1, 0, 0});
    Steps(3);
    rb->transform()->SetPosition({10, 10, 10});
    Steps(1);
    // The step after the teleport still moves the body by its kept velocity: 10 + 1 * 0.02.
    EXPECT_NEAR(rb->position().x, 10.0f + kDt, 1e-4f);
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ChildCollidersBelongToTheParentBody) {
    StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* parent = Object("Cart", {0, 3, 0});
    Rigidbody* rb = parent->AddComponent<Rigidbody>();
    // Only the child has a collider and only the parent has a body, so the mass sits at the
    // child's offset and the centre of mass, in the parent's space, is (1, 0, 0).
    GameObject* child = Object("Wheel", {1, 3, 0}, parent->transform());
    auto* box = child->AddComponent<BoxCollider>();
    box->size = {1, 1, 1};
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_NEAR(glm::length(rb->centerOfMass() - Vec3(1, 0, 0)), 0.0f, 1e-5f);
    // The probes are added while the cart is still in the air, so they are in place before the
    // landing. The one contact has to reach both the body's object and the collider's object, once
    // each.
    PhysicsProbe* onBody = Probe(parent);
    PhysicsProbe* onChild = Probe(child);
    Steps(100);
    EXPECT_NEAR(child->transform()->position().y, 0.5f, 0.03f);
    EXPECT_EQ(onBody->collisionEnter, 1);
    EXPECT_EQ(onChild->collisionEnter, 1);
    EXPECT_EQ(onChild->lastEnter.gameObject->name, "Floor");
}

TEST_F(RigidbodyTest, TheObjectsScaleScalesItsShapes) {
    StaticBox("Floor", {0, -0.5f, 0}, {100, 1, 100});
    struct Case {
        const char* what;
        Vec3 scale;
        // Half the scaled height: the sphere's 0.5 * 2 = 1, the box's 1 * 3 / 2 = 1.5, the
        // capsule's 2 * 2 / 2 = 2.
        float restHeight;  // of the object's centre on the floor
    };
    const Case cases[] = {
        {"sphere takes the largest axis", {2, 1, 0.5f}, 1.0f},
        {"box along each axis", {1, 3, 1}, 1.5f},
        {"capsule along its axis", {1, 2, 1}, 2.0f},
    };
    float x = -20.0f;
    std::vector<std::pair<GameObject*, float>> dropped;
    for (const Case& c : cases) {
        // The start of -20 is advanced before use, so the shapes drop at x = -10, 0 and 10, too
        // far apart to touch.
        GameObject* g = Object(c.what, {x += 10.0f, 6, 0});
        g->transform()->SetLocalScale(c.scale);
        // The rest height also picks the shape. The exact comparison works because the literals
        // are stored unchanged, but a new case with another height would get a capsule.
        if (c.restHeight == 1.0f) {
            g->AddComponent<SphereCollider>()->radius = 0.5f;
        } else if (c.restHeight == 1.5f) {
            g->AddComponent<BoxCollider>()->size = {1, 1, 1};
        } else {
            g->AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along Y
        }
        Rigidbody* rb = g->AddComponent<Rigidbody>();
        // Without this a tall shape could tip over and come to rest at another height.
        rb->constraints = RigidbodyConstraints::FreezeRotation;
        dropped.emplace_back(g, c.restHeight);
    }
    Steps(150);
    for (const auto& [g, height] : dropped)
        EXPECT_NEAR(g->transform()->position().y, height, 0.03f) << g->name;
    // Static colliders too: a unit box stretched four times is hit at its scaled top.
    GameObject* post = StaticBox("Post", {40, 0, 0}, {1, 1, 1});
    // No step runs between this and the ray, so the query has to see the new scale by itself. The
    // scaled top is at 4 / 2 = 2; the unscaled one would be at 0.5, and a miss would reach the
    // floor at 0.
    post->transform()->SetLocalScale({1, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({40, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MoveRotationTurnsAKinematicBodyAndItsObject) {
    GameObject* g = StaticBox("Turntable", {0, 0, 0}, {4, 0.5f, 4});
    Rigidbody* rb = g->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    Steps(1);
    for (int i = 1; i <= 45; ++i) {
        // The target is an absolute rotation, not an increment: 2 degrees on the first step, 90 on
        // the 45th.
        rb->MoveRotation(math::Euler(0, 2.0f * i, 0));
        Steps(1);
    }
    EXPECT_NEAR(math::EulerAngles(g->transform()->rotation()).y, 90.0f, 1e-3f);
    EXPECT_NEAR(math::EulerAngles(rb->rotation()).y, 90.0f, 1e-3f);
    EXPECT_EQ(rb->angularVelocity(), Vec3(0.0f));  // kinematic bodies report none
}

TEST_F(RigidbodyTest, GravityIsReadableAndSettable) {
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    Rigidbody* rb = Body(Ball("Ball", {0, 100, 0}));
    rb->drag = 0;
    Physics::SetGravity({0, -1, 0});
    // 50 steps of 0.02 make one second, so a gravity of -1 gives a speed of -1. Switching gravity
    // off afterwards must keep that speed, not clear it.
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, -1.0f, 1e-3f);
    rb->useGravity = false;
    Steps(10);
    EXPECT_NEAR(rb->velocity().y, -1.0f, 1e-3f);
}

}  // namespace
}  // namespace zelvo::engine::test
