// Trigger and contact notifications: exact enter/exit, deactivation and destruction while
// inside, changes made from inside a notification, and what the notifications carry.
#include "PhysicsFixture.h"

namespace zelvo::engine::test {
namespace {

class ContactsTest : public PhysicsFixture {
protected:
    // A 2 m trigger cube at the origin with a probe, and a gravity-free ball left of it.
    void SetUp() override {
        trigger = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
        zone = Probe(trigger);
        ball = Ball("Ball", {-3, 0, 0}, 0.25f);
        Body(ball)->useGravity = false;
        Body(ball)->drag = 0;
        visitor = Probe(ball);
    }
    void Roll(float vx) { Body(ball)->SetVelocity({vx, 0, 0}); }

    GameObject* trigger = nullptr;
    GameObject* ball = nullptr;
    PhysicsProbe* zone = nullptr;
    PhysicsProbe* visitor = nullptr;
};

TEST_F(ContactsTest, PassingThroughATriggerGivesOneEnterStaysAndOneExitOnBothSides) {
    Roll(5);
    Steps(10);  // 1 m: still outside
    EXPECT_EQ(zone->triggerEnter, 0);
    Steps(15);  // inside
    EXPECT_EQ(zone->triggerEnter, 1);
    EXPECT_EQ(visitor->triggerEnter, 1);
    EXPECT_GT(zone->triggerStay, 3);
    EXPECT_EQ(zone->triggerExit, 0);
    Steps(30);  // out the other side, not slowed by the trigger
    EXPECT_EQ(zone->triggerEnter, 1);
    EXPECT_EQ(zone->triggerExit, 1);
    EXPECT_EQ(visitor->triggerExit, 1);
    EXPECT_NEAR(Body(ball)->velocity().x, 5.0f, 1e-4f);
    EXPECT_EQ(zone->log, (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
}

TEST_F(ContactsTest, KinematicBodiesTriggerStaticVolumesButStaticCollidersDoNot) {
    Body(ball)->SetIsKinematic(true);
    ball->transform()->SetPosition({0, 0, 0});
    StaticBox("Crate", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});  // a static solid inside the zone
    Steps(3);
    EXPECT_EQ(zone->triggerEnter, 1);
    EXPECT_EQ(zone->log, (std::vector<std::string>{"TriggerEnter:Ball"}));
}

TEST_F(ContactsTest, DeactivatingOrDestroyingWhileInsideGivesTheExit) {
    ball->transform()->SetPosition({0, 0, 0});
    Steps(2);
    ASSERT_EQ(zone->triggerEnter, 1);

    ball->SetActive(false);  // exit at once
    EXPECT_EQ(zone->triggerExit, 1);
    Steps(3);
    EXPECT_EQ(zone->triggerExit, 1);
    ball->SetActive(true);
    Steps(2);
    EXPECT_EQ(zone->triggerEnter, 2);
    EXPECT_EQ(visitor->triggerEnter, 2);

    // Disabling the trigger's collider ends the overlap for the ball.
    trigger->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(visitor->triggerExit, 1);
    trigger->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(visitor->triggerEnter, 3);

    Destroy(ball);
    Steps(1);  // destroyed at the end of the frame
    EXPECT_EQ(zone->triggerExit, 3);
    Steps(5);
    EXPECT_EQ(zone->triggerEnter, 3);
    EXPECT_EQ(zone->triggerExit, 3);
}

TEST_F(ContactsTest, ANotificationMayDeactivateOrDestroyWithoutBreakingTheOthers) {
    // Three coins in a row: the first deactivates itself on entry, the second destroys
    // itself, the third destroys the ball.
    GameObject* coins[3];
    for (int i = 0; i < 3; ++i) {
        coins[i] =
            StaticBox("Coin" + std::to_string(i), {2.0f + i, 0, 0}, {0.3f, 0.3f, 0.3f}, true);
    }
    Probe(coins[0])->onTriggerEnter = [&](Collider*) { coins[0]->SetActive(false); };
    Probe(coins[1])->onTriggerEnter = [&](Collider*) { Destroy(coins[1]); };
    Probe(coins[2])->onTriggerEnter = [&](Collider*) {
        Destroy(ball);
        ball->SetActive(false);
    };
    std::vector<std::string> seen;
    visitor->journal = &seen;
    Roll(10);
    Steps(40);
    // The ball saw each coin it touched enter and leave exactly once, in order.
    EXPECT_EQ(seen, (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone",
                                              "TriggerEnter:Coin0", "TriggerExit:Coin0",
                                              "TriggerEnter:Coin1", "TriggerExit:Coin1",
                                              "TriggerEnter:Coin2"}));
    EXPECT_EQ(Probe(coins[2])->triggerEnter, 1);
    EXPECT_EQ(Probe(coins[2])->triggerExit, 1);
    EXPECT_FALSE(coins[0]->activeSelf());
}

TEST_F(ContactsTest, ContactsEnterOnceWhileRestingAndExitWhenLifted) {
    GameObject* floor = StaticBox("Floor", {0, -5.5f, 0}, {10, 1, 10});
    PhysicsProbe* onFloor = Probe(floor);
    GameObject* drop = Ball("Drop", {3, -1, 0}, 0.5f);
    PhysicsProbe* onDrop = Probe(drop);
    Steps(100);
    EXPECT_EQ(onDrop->collisionEnter, 1);
    EXPECT_EQ(onFloor->collisionEnter, 1);
    EXPECT_EQ(onDrop->collisionExit, 0);
    EXPECT_GT(onDrop->collisionStay, 20);
    // What the ball was told about its landing.
    const Collision& c = onDrop->lastEnter;
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.transform, floor->transform());
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.GetContact(0).point.y, -5.0f, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 7.0f);  // the floor comes up at the falling ball (8.3 m/s)
    // And the floor, the other way round.
    EXPECT_NEAR(onFloor->lastEnter.normal.y, -1.0f, 1e-3f);
    EXPECT_LT(onFloor->lastEnter.relativeVelocity.y, -7.0f);
    EXPECT_EQ(onFloor->lastEnter.rigidbody, Body(drop));

    Body(drop)->SetPosition({3, 5, 0});
    Steps(2);
    EXPECT_EQ(onDrop->collisionExit, 1);
    EXPECT_EQ(onFloor->collisionExit, 1);
}

TEST_F(ContactsTest, BouncesPairEveryEnterWithAnExit) {
    GameObject* floor = StaticBox("Floor", {0, -5.5f, 0}, {10, 1, 10});
    floor->GetComponent<BoxCollider>()->material.Edit().bounciness = 0.8f;
    GameObject* drop = Ball("Drop", {3, -2, 0}, 0.5f);
    drop->GetComponent<SphereCollider>()->material.Edit().bounciness = 0.8f;
    PhysicsProbe* p = Probe(drop);
    int maxDifference = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        maxDifference = std::max(maxDifference, p->collisionEnter - p->collisionExit);
        ASSERT_GE(p->collisionEnter, p->collisionExit);
    }
    EXPECT_GE(p->collisionEnter, 3);
    EXPECT_EQ(maxDifference, 1);
}

TEST_F(ContactsTest, LayerMatrixLetsIgnoringLayersPassThrough) {
    const int ground = Layers::NameToLayer("Ground");
    const int player = Layers::NameToLayer("Player");
    ASSERT_GE(ground, 0);
    ASSERT_GE(player, 0);
    GameObject* floor = StaticBox("Floor", {0, -5.5f, 0}, {10, 1, 10});
    floor->layer = ground;
    GameObject* drop = Ball("Drop", {3, -4, 0}, 0.5f);
    drop->layer = player;
    PhysicsProbe* p = Probe(drop);
    Steps(30);
    EXPECT_EQ(p->collisionEnter, 1);
    EXPECT_GT(drop->transform()->position().y, -5.1f);
    Physics::IgnoreLayerCollision(ground, player);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(player, ground));
    Steps(30);
    EXPECT_LT(drop->transform()->position().y, -6.0f);
    EXPECT_EQ(p->collisionExit, 1);
}

}  // namespace
}  // namespace zelvo::engine::test
