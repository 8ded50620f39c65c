// The quality of a small fast ball's motion over course pieces: no hop at the seams between
// pieces, no tunnelling through a thin floor, and rolling that comes to rest.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace zelvo::engine::test {
namespace {

class BallMotionTest : public PhysicsFixture {
protected:
    GameObject* Tile(const std::string& name, const Vec3& at, const std::string& mesh) {
        GameObject* g = Object(name, at);
        g->AddComponent<MeshCollider>()->mesh = mesh;
        return g;
    }
};

using Builder = std::function<void(Scene&)>;

void AddTile(Scene& s, const char* name, const Vec3& at) {
    GameObject* g = s.CreateObject(name);
    g->transform()->SetPosition(at);
    g->AddComponent<MeshCollider>()->mesh = "plane:x=4,z=4";
}

void AddSlab(Scene& s, const char* name, const Vec3& centre, const Vec3& size) {
    GameObject* g = s.CreateObject(name);
    g->transform()->SetPosition(centre);
    g->AddComponent<BoxCollider>()->size = size;
}

// Rolls a ball of radius 0.25 at 6 m/s along +x over the pieces `build` makes, from ten
// starting points spread over one step's travel (so that some step meets each seam at its
// worst), each in a fresh engine, and returns the largest upward speed the ball picks up
// while its centre is within [from, to] on x.
float WorstKick(const Builder& build, bool smoothSeams, float from, float to,
                const Builder& later = nullptr) {
    float worst = 0.0f;
    for (int k = 0; k < 10; ++k) {
        EngineConfig config;
        config.frameSeconds = 0.02f;
        Engine engine(config);
        Scene* scene = engine.CreateScene("Seams");
        engine.GetModule<PhysicsWorld>()->SetSmoothSeams(smoothSeams);
        build(*scene);
        if (later) {
            engine.RunFrames(3);
            later(*scene);
            engine.RunFrames(1);
        }
        GameObject* ball = scene->CreateObject("Ball");
        ball->transform()->SetPosition({from - 1.0f + 0.012f * k, 0.25f, 0.3f});
        ball->AddComponent<SphereCollider>()->radius = 0.25f;
        auto* rb = ball->AddComponent<Rigidbody>();
        rb->maxAngularVelocity = 100;
        rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
        rb->SetVelocity({6, 0, 0});
        rb->SetAngularVelocity({0, 0, -6 / 0.25f});
        for (int i = 0; i < 200 && ball->transform()->position().x < to + 0.5f; ++i) {
            engine.RunFrames(1);
            const float x = ball->transform()->position().x;
            if (x >= from && x <= to) worst = std::max(worst, rb->velocity().y);
        }
        EXPECT_GT(ball->transform()->position().x, to) << "the ball did not get across";
    }
    return worst;
}

// Upward speed a rolling ball may pick up at a seam; uncorrected edge contacts kick it up
// at around 1 m/s in these fixtures.
constexpr float kSeamBound = 0.05f;

TEST(BallSeams, ABallRollsAcrossTheSeamOfTwoMeshTilesWithoutHopping) {
    const Builder tiles = [](Scene& s) {
        AddTile(s, "Left", {-2, 0, 0});
        AddTile(s, "Right", {2, 0, 0});
    };
    EXPECT_LT(WorstKick(tiles, true, -2.5f, 2.5f), kSeamBound);
    // The same rolls without the stitching meet the fault the stitching removes.
    EXPECT_GT(WorstKick(tiles, false, -0.4f, 0.6f), 0.3f);
}

TEST(BallSeams, APieceMovedIntoPlaceIsStitchedOnceItRests) {
    const Builder apart = [](Scene& s) {
        AddTile(s, "Left", {-2, 0, 0});
        AddTile(s, "Right", {2, 0, 30});
    };
    const Builder join = [](Scene& s) {
        s.FindPath("/Right")->transform()->SetPosition({2, 0, 0});
    };
    EXPECT_LT(WorstKick(apart, true, -2.5f, 2.5f, join), kSeamBound);
}

// A long row of finely cut tiles is more than one step's stitching: it is spread over a few
// steps (nearest the ball first), and every seam is smooth by the time the ball gets there,
// the first ones and the last.
TEST(BallSeams, ARowTooLongForOneStepIsStitchedOverAFewSteps) {
    static const char* const kNames[] = {"T0", "T1", "T2", "T3",  "T4",  "T5",  "T6",
                                         "T7", "T8", "T9", "T10", "T11", "T12", "T13"};
    const Builder row = [](Scene& s) {
        for (int i = 0; i < 14; ++i) {
            GameObject* g = s.CreateObject(kNames[i]);
            g->transform()->SetPosition({-2.0f + 4.0f * i, 0, 0});
            g->AddComponent<MeshCollider>()->mesh = "plane:x=4,z=4,subdivisions=8";
        }
    };
    EXPECT_LT(WorstKick(row, true, -0.5f, 0.5f), kSeamBound) << "the first seam";
    // Without a body the pieces go in their order, so the last seam waits for a later step;
    // a ball placed there after a few steps finds it stitched.
    const Builder wait = [](Scene&) {};
    EXPECT_LT(WorstKick(row, true, 47.5f, 48.5f, wait), kSeamBound) << "the last seam";
}

TEST(BallSeams, SeamsBetweenBoxPiecesAndMeshTilesAreSmoothToo) {
    // Slabs 0.5 thick with their tops at y = 0: two boxes side by side, then a tile.
    const Builder pieces = [](Scene& s) {
        AddSlab(s, "SlabA", {-2, -0.25f, 0}, {4, 0.5f, 4});
        AddSlab(s, "SlabB", {1, -0.25f, 0}, {2, 0.5f, 4});
        AddTile(s, "Tile", {4, 0, 0});
    };
    EXPECT_LT(WorstKick(pieces, true, -0.5f, 2.6f), kSeamBound);
    EXPECT_GT(WorstKick(pieces, false, -0.5f, 2.6f), 0.3f);
}

TEST_F(BallMotionTest, AFastSmallBallDoesNotPassThroughAThinFloor) {
    struct Case {
        const char* what;
        bool mesh;
        CollisionDetectionMode mode;
        bool staysAbove;
    };
    const Case cases[] = {
        {"box floor, continuous", false, CollisionDetectionMode::Continuous, true},
        {"mesh floor, continuous", true, CollisionDetectionMode::Continuous, true},
        {"box floor, discrete tunnels", false, CollisionDetectionMode::Discrete, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* floor;
        if (c.mesh) {
            floor = Tile("Floor", {0, 0, 0}, "box:x=6,y=0.1,z=6");
        } else {
            floor = StaticBox("Floor", {0, -0.05f, 0}, {6, 0.1f, 6});
        }
        if (c.mesh) floor->transform()->SetPosition({0, -0.05f, 0});
        GameObject* g = Ball("Ball", {0.37f, 3.3f, -0.21f}, 0.1f);
        Rigidbody* rb = Body(g);
        rb->collisionDetectionMode = c.mode;
        rb->SetVelocity({0, -25, 0});
        Steps(40);
        const float y = g->transform()->position().y;
        if (c.staysAbove) {
            EXPECT_GT(y, 0.05f);
            EXPECT_LT(y, 0.3f);
        } else {
            EXPECT_LT(y, -0.1f);
        }
        Destroy(g);
        Destroy(floor);
        Steps(1);
    }
}

TEST_F(BallMotionTest, RollingFrictionBringsARollingBallToRest) {
    StaticBox("Floor", {0, -0.5f, 0}, {200, 1, 200});
    GameObject* g = Ball("Ball", {0, 0.25f, 0}, 0.25f);
    Rigidbody* rb = Body(g);
    rb->drag = 0;
    rb->angularDrag = 0;
    Steps(5);
    rb->SetVelocity({2, 0, 0});
    rb->SetAngularVelocity({0, 0, -8});
    Steps(50 * 20);
    EXPECT_LT(glm::length(rb->velocity()), 0.01f);
    EXPECT_GT(g->transform()->position().x, 1.0f);
}

}  // namespace
}  // namespace zelvo::engine::test
