// Shapes and seam stitching worked out before a part of the scene is activated
// (PhysicsWorld::Prebuild): the pieces end up exactly as if they had been built and stitched
// in the step after the activation, and what changed in between is built afresh.
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace zelvo::engine::test {
namespace {

struct Course {
    GameObject* root = nullptr;
    std::vector<Collider*> pieces;
};

// An inactive course: two slabs side by side (their touching faces hidden), a tile after them
// (a shared edge), a row of finely cut tiles (more than one step's stitching), a trigger, a
// ball-sized sphere, and a kinematic mover (built with its body, not ahead). `ahead` runs
// after the prebuild, before the activation.
Course MakeCourse(Scene& scene) {
    Course c;
    c.root = scene.CreateObject("Course");
    c.root->SetActive(false);
    const auto piece = [&](const char* name, const Vec3& at) {
        GameObject* g = scene.CreateObject(name);
        g->transform()->SetParent(c.root->transform());
        g->transform()->SetPosition(at);
        return g;
    };
    auto* slabA = piece("SlabA", {-2, -0.25f, 0})->AddComponent<BoxCollider>();
    slabA->size = {4, 0.5f, 4};
    auto* slabB = piece("SlabB", {1, -0.25f, 0})->AddComponent<BoxCollider>();
    slabB->size = {2, 0.5f, 4};
    auto* tile = piece("Tile", {4, 0, 0})->AddComponent<MeshCollider>();
    tile->mesh = "plane:x=4,z=4";
    c.pieces = {slabA, slabB, tile};
    static const char* const kRow[] = {"R0", "R1", "R2", "R3", "R4", "R5"};
    for (int i = 0; i < 6; ++i) {
        auto* m = piece(kRow[i], {8.0f + 4.0f * i, 0, 0})->AddComponent<MeshCollider>();
        m->mesh = "plane:x=4,z=4,subdivisions=8";
        c.pieces.push_back(m);
    }
    auto* trigger = piece("Gate", {10, 1, 0})->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    piece("Bumper", {12, 1, 1})->AddComponent<SphereCollider>()->radius = 0.3f;
    GameObject* mover = piece("Mover", {0, 1, 3});
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    mover->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
    return c;
}

struct Outcome {
    std::vector<PhysicsWorld::SeamSnapshot> seams;
    PhysicsWorld::PrebuildCounts counts;
    bool hitBefore = false;   // a ray down onto the first slab (beside the ball), before
    float hitAfter = -1.0f;   // its distance after
    std::vector<Vec3> balls;  // where the balls are at the end
    int objectsAdded = 0;     // Bullet objects the course added, once activated
};

// Builds the course, prebuilds it or not, runs `ahead`, activates it and steps until the
// stitching is done and the balls have come down. One ball falls from above the first slab
// onto it; another sits already sunk into the tile when the course appears (its box touches
// the tile's from the step the tile is in the world: the pair must be found then).
Outcome Activate(bool prebuild, const std::function<void(Course&)>& ahead = nullptr) {
    EngineConfig config;
    config.frameSeconds = 0.02f;
    Engine engine(config);
    Scene* scene = engine.CreateScene("Prebuild");
    Course c = MakeCourse(*scene);
    std::vector<Transform*> balls;
    for (const Vec3& at : {Vec3(-2, 1.5f, 0), Vec3(4, 0.25f, 0.5f)}) {
        GameObject* ball = scene->CreateObject("Ball");
        ball->transform()->SetPosition(at);
        ball->AddComponent<SphereCollider>()->radius = 0.3f;
        ball->AddComponent<Rigidbody>()->useGravity = at.y > 1.0f;
        balls.push_back(ball->transform());
    }
    PhysicsWorld& world = *engine.GetModule<PhysicsWorld>();
    engine.RunFrames(2);
    const int objects = world.simulatedObjectCount();
    if (prebuild) world.Prebuild(c.root);
    if (ahead) ahead(c);
    engine.RunFrames(2);
    Outcome out;
    RaycastHit hit;
    out.hitBefore = world.Raycast({-3, 5, 0}, {0, -1, 0}, 10.0f, ~0, true, &hit);
    c.root->SetActive(true);
    world.DropPrebuilt();
    engine.RunFrames(40);  // the live stitching of the row takes a few steps
    for (Collider* p : c.pieces) out.seams.push_back(world.SeamSnapshotOf(*p));
    out.counts = world.prebuildCounts();
    if (world.Raycast({-3, 5, 0}, {0, -1, 0}, 10.0f, ~0, true, &hit)) out.hitAfter = hit.distance;
    for (const Transform* b : balls) out.balls.push_back(b->position());
    out.objectsAdded = world.simulatedObjectCount() - objects;
    return out;
}

// The same in both: stitching, what rays and bodies meet, and the objects in the world (the
// prebuilt ones taken, the others gone).
void ExpectSame(const Outcome& live, const Outcome& ahead) {
    ASSERT_EQ(live.seams.size(), ahead.seams.size());
    for (std::size_t i = 0; i < live.seams.size(); ++i)
        EXPECT_EQ(live.seams[i], ahead.seams[i]) << "piece " << i;
    EXPECT_FALSE(ahead.hitBefore) << "a prebuilt piece is out of ray casts before it is on";
    EXPECT_EQ(live.hitBefore, ahead.hitBefore);
    EXPECT_EQ(live.hitAfter, ahead.hitAfter);
    ASSERT_EQ(live.balls.size(), ahead.balls.size());
    for (std::size_t i = 0; i < live.balls.size(); ++i)
        EXPECT_EQ(live.balls[i], ahead.balls[i]) << "ball " << i;
    EXPECT_EQ(live.objectsAdded, ahead.objectsAdded);
}

TEST(Prebuild, PiecesGetTheShapesAndStitchingTheyWouldGetAtTheActivation) {
    const Outcome live = Activate(false);
    const Outcome ahead = Activate(true);
    ExpectSame(live, ahead);
    for (std::size_t i = 0; i < live.seams.size(); ++i)
        EXPECT_FALSE(live.seams[i].corners.empty()) << "piece " << i;
    // The first slab's top is at 0: the ray meets it once it is on; the falling ball rests on
    // it (its centre a radius above, give or take the contact margins) and the sunk one, with
    // no gravity, was pushed out of the tile.
    EXPECT_NEAR(live.hitAfter, 5.0f, 1e-3f);
    EXPECT_NEAR(live.balls[0].y, 0.3f, 0.02f);
    EXPECT_GT(live.balls[1].y, 0.3f);
    EXPECT_EQ(live.objectsAdded, 12);  // 11 static objects and the mover's body
    // The fixture has what the stitching does: the slabs' touching faces hidden (10 of 12
    // triangles left, three corners each) and a face of SlabB handed to the tile's.
    EXPECT_EQ(live.seams[0].corners.size(), 10u * 9u);
    EXPECT_EQ(live.seams[1].corners.size(), 10u * 9u);
    EXPECT_FALSE(live.seams[1].coveredFaces.empty());
    // Every static collider took its prebuilt shape and every piece its stitching.
    EXPECT_EQ(ahead.counts.built, 11);  // the mover's collider is built with its body
    EXPECT_EQ(ahead.counts.used, 11);
    EXPECT_EQ(ahead.counts.discarded, 0);
    EXPECT_EQ(ahead.counts.plansUsed, 9);
    EXPECT_EQ(ahead.counts.plansMissed, 0);
    EXPECT_EQ(live.counts.used, 0);
}

struct ChangeCase {
    const char* name;
    std::function<void(Course&)> change;
    int discarded;  // shapes built afresh
    int missed;     // stitchings worked out afresh
};

class PrebuildChanges : public ::testing::TestWithParam<ChangeCase> {};

// What changes between the prebuild and the activation is built and stitched afresh, with
// the same answers as without a prebuild.
TEST_P(PrebuildChanges, AreBuiltAfreshWithTheSameAnswers) {
    const ChangeCase& c = GetParam();
    const Outcome live = Activate(false, c.change);
    const Outcome ahead = Activate(true, c.change);
    ExpectSame(live, ahead);
    EXPECT_EQ(ahead.counts.discarded, c.discarded);
    EXPECT_EQ(ahead.counts.plansMissed, c.missed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrebuildChanges,
    ::testing::Values(
        // SlabB's size: its shape, and the stitching of it and of its two neighbours.
        ChangeCase{"ShapeField",
                   [](Course& c) {
                       static_cast<BoxCollider*>(c.pieces[1])->size = {2, 0.5f, 3};
                   },
                   1, 2},
        // The tile moved: its own stitching and its neighbours' (SlabB, R0).
        ChangeCase{"Moved",
                   [](Course& c) {
                       c.pieces[2]->transform()->SetPosition({4, 0, 0.5f});
                   },
                   0, 3},
        // A scale: the shape is not the one asked for.
        ChangeCase{"Scaled",
                   [](Course& c) {
                       c.pieces[7]->transform()->SetLocalScale({1, 1, 2});
                   },
                   1, 2},
        // A collider switched off is not registered: its prebuilt shape is dropped, and its
        // neighbours were planned with it.
        ChangeCase{"Disabled", [](Course& c) { c.pieces[3]->SetEnabled(false); }, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A destroyed collider's prebuilt shape is never taken by another, and a course other than
// the prebuilt one activates as usual.
TEST(Prebuild, AnotherCourseActivatesAsUsualAndTheUnusedShapesAreDropped) {
    EngineConfig config;
    config.frameSeconds = 0.02f;
    Engine engine(config);
    Scene* scene = engine.CreateScene("Prebuild");
    Course first = MakeCourse(*scene);
    PhysicsWorld& world = *engine.GetModule<PhysicsWorld>();
    const int objects = world.simulatedObjectCount();
    world.Prebuild(first.root);
    const int built = world.prebuildCounts().built;
    EXPECT_GT(built, 0);
    EXPECT_EQ(world.simulatedObjectCount(), objects + built) << "in the world, switched off";
    engine.Destroy(first.root);
    engine.RunFrames(1);
    Course second = MakeCourse(*scene);
    second.root->SetActive(true);
    world.DropPrebuilt();
    engine.RunFrames(12);
    EXPECT_EQ(world.prebuildCounts().used, 0);
    EXPECT_EQ(world.prebuildCounts().discarded, built);
    EXPECT_FALSE(world.SeamSnapshotOf(*second.pieces[0]).corners.empty());
    EXPECT_EQ(world.simulatedObjectCount(), objects + 12) << "the first course's objects left";
}

// The scene of a prebuilt course unloads before the course shows: its objects leave the
// world with it.
TEST(Prebuild, AnUnloadedSceneTakesItsPrebuiltObjectsAlong) {
    EngineConfig config;
    config.frameSeconds = 0.02f;
    Engine engine(config);
    Scene* keep = engine.CreateScene("Kept");
    GameObject* floor = keep->CreateObject("Floor");
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    engine.RunFrames(1);
    PhysicsWorld& world = *engine.GetModule<PhysicsWorld>();
    const int objects = world.simulatedObjectCount();
    Scene* scene = engine.CreateScene("Prebuild");
    Course course = MakeCourse(*scene);
    world.Prebuild(course.root);
    EXPECT_EQ(world.simulatedObjectCount(), objects + world.prebuildCounts().built);
    engine.UnloadScene(scene);
    engine.RunFrames(2);
    EXPECT_EQ(world.simulatedObjectCount(), objects);
    EXPECT_EQ(world.prebuildCounts().discarded, world.prebuildCounts().built);
}

}  // namespace
}  // namespace zelvo::engine::test
