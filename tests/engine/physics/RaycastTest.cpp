// Ray casts: masks, distance, triggers, the "Ignore Raycast" layer, origins inside
// colliders, all hits, and what a hit carries.
#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace zelvo::engine::test {
namespace {

// Casts rays into a small scene and checks which collider is reported, how far away, and with what
// normal, body and transform. The fixture stacks a floor, a trigger box and a box on the ignored
// layer along the Y axis, with a ball to the side, so one downward ray ends on different objects
// depending on mask, trigger mode and length. Later tests add objects of their own and, after
// moving or rebuilding them, run a physics step before casting again.
class RaycastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // Centre and full size put the top at y = 0. From y = 10 downward, Hidden's top at 4.5,
        // Zone's at 3 and the floor's at 0 give the distances 5.5, 7 and 10 used below.
        floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
        floor->layer = Layers::NameToLayer("Ground");
        StaticBox("Zone", {0, 2, 0}, {2, 2, 2}, true);
        StaticBox("Hidden", {0, 4, 0}, {1, 1, 1})->layer = Layers::kIgnoreRaycast;
        ball = Ball("Ball", {5, 1, 0}, 0.5f);
        Body(ball)->SetIsKinematic(true);
    }
    GameObject* floor = nullptr;
    GameObject* ball = nullptr;
};

struct RayCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // object name, or "" for no hit
    float distance;
};

TEST_F(RaycastTest, MasksDistanceAndTriggersDecideWhatIsHit) {
    // Clears only the Ground bit. With triggers ignored and Hidden's layer already absent from the
    // default mask, the downward ray has nothing left to hit.
    const int notGround = Physics::kDefaultRaycastLayers & ~(1 << Layers::NameToLayer("Ground"));
    const RayCase cases[] = {
        {"default skips the trigger and Ignore Raycast",
         {0, 10, 0},
         {0, -1, 0},
         Physics::kInfinity,
         Physics::kDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         "Floor",
         10},
        {"triggers when asked",
         {0, 10, 0},
         {0, -2, 0},
         100,
         Physics::kDefaultRaycastLayers,
         QueryTriggerInteraction::Collide,
         "Zone",
         7},
        {"every layer",
         {0, 10, 0},
         {0, -1, 0},
         100,
         Physics::kAllLayers,
         QueryTriggerInteraction::Ignore,
         "Hidden",
         5.5f},
        {"too short",
         {0, 10, 0},
         {0, -1, 0},
         9.9f,
         Physics::kDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         "",
         0},
        {"masked out",
         {0, 10, 0},
         {0, -1, 0},
         100,
         notGround,
         QueryTriggerInteraction::Ignore,
         "",
         0},
        {"from inside the ball",
         {5, 1, 0},
         {0, -1, 0},
         2,
         Physics::kDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         "Floor",
         1},
        {"the ball from the side",
         {0, 1, 0},
         {1, 0, 0},
         10,
         Physics::kDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         "Ball",
         4.5f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found =
            Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(found,
                  Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers));
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        // Distance counts in world units whatever the direction's length: the trigger case passes
        // (0, -2, 0), yet must report 7 and the point (0, 3, 0).
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)),
                    0.0f, 2e-3f);
        // Comes out as -1 because the hits in the table are head-on, either square to a box face
        // or along a line through the ball's centre.
        EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.direction)), -1.0f, 1e-3f);
    }
}

TEST_F(RaycastTest, AHitNamesTheColliderItsBodyAndTheBodysTransform) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, 10));
    EXPECT_EQ(hit.rigidbody, Body(ball));
    EXPECT_EQ(hit.transform, ball->transform());
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The floor has no rigidbody, so the hit's transform falls back to that of the collider's own
    // object.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, floor->transform());
}

TEST_F(RaycastTest, RaycastAllGivesEachColliderOnceNearestFirst) {
    const auto hits = Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 100, Physics::kAllLayers,
                                          QueryTriggerInteraction::Collide);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Hidden", "Zone", "Floor"}));
    // With the default arguments the global setting now admits Zone, while the default mask still
    // drops Hidden: Zone and Floor make two.
    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics::RaycastAll({0, 10, 0}, {0, -1, 0}).size(), 2u);
}

TEST_F(RaycastTest, MeshesAreHitFromEitherSideAndMovedCollidersFollow) {
    GameObject* tile = Object("Tile", {0, 20, 0});
    tile->AddComponent<MeshCollider>()->mesh = "plane:x=4,z=4";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.3f, 25, 0.2f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), tile);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0.3f, 15, 0.2f}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), tile);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
    // A static collider moved by game code is found at its new place after the next step.
    tile->transform()->SetPosition({0, 30, 0});
    Steps(1);
    // A collider left behind at y = 20 would answer 15 instead of 5.
    ASSERT_TRUE(Physics::Raycast({0.3f, 35, 0.2f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

// Colliders learn of moves from the transforms' change reports: a move of an ancestor, a
// reparenting and a scale change must each reach the collider below, however deep.
TEST_F(RaycastTest, CollidersFollowMovesOfTheirAncestorsAndReparenting) {
    GameObject* top = Object("Top", {0, 0, 0});
    GameObject* mid = Object("Mid", {0, 0, 0}, top->transform());
    GameObject* tile = Object("Tile", {0, 20, 0}, mid->transform());
    tile->AddComponent<BoxCollider>()->size = {4, 1, 4};
    GameObject* elsewhere = Object("Elsewhere", {100, 0, 0});
    Steps(1);
    // Casts from 10 above y to 10 below it and returns the surface height relative to y. A box
    // centred at y with height 1 is hit after 9.5, giving 0.5; a miss gives -1e9, far below a real
    // result, which stays within -10 to 10.
    const auto topAt = [](float x, float y) {
        RaycastHit hit;
        return Physics::Raycast({x, y + 10, 0}, {0, -1, 0}, hit, 20.0f) ? 10.0f - hit.distance
                                                                        : -1e9f;
    };
    EXPECT_NEAR(topAt(0, 20), 0.5f, 1e-3f);
    top->transform()->SetPosition({0, 5, 0});  // two levels up
    Steps(1);
    EXPECT_NEAR(topAt(0, 25), 0.5f, 1e-3f);
    mid->transform()->SetParent(elsewhere->transform(), false);  // keeps local, moves by 100
    Steps(1);
    // Local poses are kept, so Top's 5 no longer counts and the tile stands at (100, 20, 0); its
    // old place must be empty.
    EXPECT_NEAR(topAt(100, 20), 0.5f, 1e-3f);
    EXPECT_LT(topAt(0, 25), -1e8f);
    elsewhere->transform()->SetLocalScale({1, 2, 1});  // the box grows and moves up
    Steps(1);
    // Doubling Y takes the box's centre from 20 to 40 and its half height from 0.5 to 1.
    EXPECT_NEAR(topAt(100, 40), 1.0f, 1e-3f);
}

TEST_F(RaycastTest, BadMeshDataIsReportedWithTheObjectPath) {
    LogCapture log;
    GameObject* parent = Object("Course", {0, 0, 0});
    GameObject* piece = Object("Piece", {0, 40, 0}, parent->transform());
    auto* mesh = piece->AddComponent<MeshCollider>();
    mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    Steps(1);
    EXPECT_TRUE(
        log.Contains("MeshCollider on /Course/Piece: index 2 is 7 but there are only 3 "
                     "vertices"));
    mesh->SetTriangles({}, {});
    mesh->ClearTriangles();
    mesh->mesh = "spiral:x=1";
    Steps(1);
    EXPECT_TRUE(log.Contains("MeshCollider on /Course/Piece: unknown mesh \"spiral:x=1\""));
    mesh->mesh = "plane:x=2,z=2";
    Steps(1);
    // The same component recovers once its mesh is valid. The ray ends at y = 35, so the piece at
    // 40 can answer but the floor cannot.
    EXPECT_TRUE(Physics::Raycast({0, 45, 0}, {0, -1, 0}, 10));
}

}  // namespace
}  // namespace zelvo::engine::test
