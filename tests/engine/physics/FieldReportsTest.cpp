// Collider fields and the object's layer report their writes: the physics step looks only
// at colliders that something wrote, moved or left work for, and every way of writing a
// field (game code, the reflection table behind scene loading and Instantiate) reaches the
// next step.
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CapsuleCollider.h"

namespace zelvo::engine::test {
namespace {

// Field loads outside a scene file: nothing to resolve later.
class DirectLoad : public LoadContext {
public:
    void DeferReference(const std::string& path, Picker, std::function<void(Object*)>) override {
        ADD_FAILURE() << "unexpected reference " << path;
    }
    void DeferCheck(std::function<void()> check) override { check(); }
    GameObject* holder() const override { return nullptr; }
};

enum class Writer { GameCode, SceneField, Copy };

struct FieldCase {
    const char* field;  // the reflected field
    std::function<Collider*(GameObject*)> add;
    std::function<void(Collider*)> write;  // as game code writes it
    const char* json;                      // the same value as scene data gives it
    // The shape's top under a ray from above (no hit: -1), before and after.
    float before;
    float after;
    bool raySeesIt = true;  // else only the step's look at the collider shows the write
};

template <class C>
C* As(Collider* c) {
    return static_cast<C*>(c);
}

Collider* AddBox(GameObject* g) {
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    return box;
}
Collider* AddSphere(GameObject* g) { return g->AddComponent<SphereCollider>(); }
Collider* AddCapsule(GameObject* g) { return g->AddComponent<CapsuleCollider>(); }
Collider* AddMesh(GameObject* g) {
    auto* mesh = g->AddComponent<MeshCollider>();
    mesh->mesh = "plane:x=4,z=4";
    return mesh;
}

// The ray passes 0.3 m and 0.2 m off the centre: a round top there is lower by this.
float RoundTop(float radius) { return std::sqrt(radius * radius - 0.13f); }

class FieldReportsTest : public PhysicsFixture {
protected:
    static float Top() {
        RaycastHit hit;
        return Physics::Raycast({0.3f, 20, 0.2f}, {0, -1, 0}, hit) ? 20.0f - hit.distance : -1.0f;
    }
};

TEST_F(FieldReportsTest, EachFieldWrittenAnyWayReachesTheNextStep) {
    const FieldCase cases[] = {
        {"isTrigger", AddBox, [](Collider* c) { c->isTrigger = true; }, "true", 1, -1},
        {"material", AddBox, [](Collider* c) { c->material.Edit().bounciness = 0.7f; },
         R"({"bounciness": 0.7})", 1, 1, false},
        {"center", AddBox,
         [](Collider* c) {
             As<BoxCollider>(c)->center = {0, 1, 0};
         },
         "[0, 1, 0]", 1, 2},
        {"size", AddBox,
         [](Collider* c) {
             As<BoxCollider>(c)->size = {2, 4, 2};
         },
         "[2, 4, 2]", 1, 2},
        {"radius", AddSphere, [](Collider* c) { As<SphereCollider>(c)->radius = 2.0f; }, "2",
         RoundTop(0.5f), RoundTop(2)},
        {"center", AddSphere,
         [](Collider* c) {
             As<SphereCollider>(c)->center = {0, 1, 0};
         },
         "[0, 1, 0]", RoundTop(0.5f), 1 + RoundTop(0.5f)},
        {"height", AddCapsule, [](Collider* c) { As<CapsuleCollider>(c)->height = 4.0f; }, "4",
         0.5f + RoundTop(0.5f), 1.5f + RoundTop(0.5f)},
        {"radius", AddCapsule, [](Collider* c) { As<CapsuleCollider>(c)->radius = 1.0f; }, "1",
         0.5f + RoundTop(0.5f), RoundTop(1)},
        {"direction", AddCapsule, [](Collider* c) { As<CapsuleCollider>(c)->direction = 0; }, "0",
         0.5f + RoundTop(0.5f), std::sqrt(0.25f - 0.04f)},
        {"mesh", AddMesh, [](Collider* c) { As<MeshCollider>(c)->mesh = "box:x=4,y=2,z=4"; },
         R"("box:x=4,y=2,z=4")", 0, 1},
        {"convex", AddMesh, [](Collider* c) { As<MeshCollider>(c)->convex = true; }, "true", 0, 0,
         false},
    };
    for (const FieldCase& fc : cases) {
        for (const Writer writer : {Writer::GameCode, Writer::SceneField, Writer::Copy}) {
            GameObject* piece = Object("Piece", {0, 0, 0});
            Collider* c = fc.add(piece);
            SCOPED_TRACE(c->type()->name + "." + fc.field + " written by " +
                         (writer == Writer::GameCode     ? "game code"
                          : writer == Writer::SceneField ? "a scene field"
                                                         : "a copy"));
            Steps(3);
            EXPECT_EQ(world().collidersChecked(), 0) << "nothing was written";
            if (fc.raySeesIt) {
                EXPECT_NEAR(Top(), fc.before, 0.01f);
            }
            const FieldInfo* field = c->type()->FindField(fc.field);
            ASSERT_NE(field, nullptr);
            if (writer == Writer::GameCode) {
                fc.write(c);
            } else if (writer == Writer::SceneField) {
                DirectLoad load;
                field->load(c, Json::parse(fc.json), load);
            } else {
                // Instantiate's field copy, from a collider outside the world.
                GameObject* original = Object("Original", {0, 0, 0});
                original->SetActive(false);
                Collider* from = fc.add(original);
                fc.write(from);
                field->copy(c, from, CopyContext{});
                engine.Destroy(original);
            }
            Steps(1);
            EXPECT_EQ(world().collidersChecked(), 1);
            if (fc.raySeesIt) {
                EXPECT_NEAR(Top(), fc.after, 0.01f);
            }
            Steps(2);
            EXPECT_EQ(world().collidersChecked(), 0) << "the collider settled";
            engine.Destroy(piece);
            Steps(1);
        }
    }
}

// The layer decides what touches what: a write to it reaches the colliders and the body of
// its object, whichever of the two touching objects it is written on.
TEST_F(FieldReportsTest, ALayerWriteReachesTheObjectsCollidersAndBody) {
    const int ground = Layers::NameToLayer("Ground");
    const int player = Layers::NameToLayer("Player");
    ASSERT_GE(ground, 0);
    ASSERT_GE(player, 0);
    Physics::IgnoreLayerCollision(ground, player);
    for (const bool onFloor : {true, false}) {
        SCOPED_TRACE(onFloor ? "the floor's layer" : "the ball's layer");
        GameObject* floor = StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
        GameObject* ball = Ball("Ball", {0, 1, 0}, 0.5f);
        (onFloor ? ball : floor)->layer = onFloor ? player : ground;
        Steps(60);
        EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f) << "resting on the floor";
        (onFloor ? floor : ball)->layer = onFloor ? ground : player;
        Steps(30);
        EXPECT_LT(ball->transform()->position().y, -1.0f) << "fell through";
        engine.Destroy(floor);
        engine.Destroy(ball);
        Steps(1);
    }
}

// A collider leaves the world's list of colliders to look at when it leaves the world, and
// what was written while it was out counts when it comes back.
TEST_F(FieldReportsTest, CollidersWrittenThenDisabledOrDestroyedLeaveCleanly) {
    GameObject* piece = StaticBox("Piece", {0, 0, 0}, {2, 2, 2});
    auto* box = piece->GetComponent<BoxCollider>();
    Steps(3);
    box->size = {2, 4, 2};
    box->SetEnabled(false);
    Steps(1);
    EXPECT_FLOAT_EQ(Top(), -1.0f);
    box->size = {2, 6, 2};  // out of the world: the registration reads it
    box->SetEnabled(true);
    Steps(1);
    EXPECT_NEAR(Top(), 3.0f, 1e-3f);

    // Destroyed at the end of a frame whose step looked at them: still listed.
    box->isTrigger = true;
    engine.Destroy(piece);
    GameObject* other = StaticBox("Other", {0, 0, 0}, {2, 2, 2});
    Steps(3);
    auto* otherBox = other->GetComponent<BoxCollider>();
    otherBox->center = {0, 1, 0};
    other->layer = Layers::kIgnoreRaycast;
    engine.Destroy(otherBox);  // the collider alone
    Steps(2);
    EXPECT_FLOAT_EQ(Top(), -1.0f);
    EXPECT_EQ(world().colliderCount(), 0);

    // Written before it is in any world: an inactive object's collider.
    GameObject* late = Object("Late", {0, 0, 0});
    late->SetActive(false);
    late->AddComponent<SphereCollider>()->radius = 2.0f;
    late->SetActive(true);
    Steps(1);
    EXPECT_NEAR(Top(), RoundTop(2), 1e-3f);
}

}  // namespace
}  // namespace zelvo::engine::test
