// The quality of a small fast ball's motion over course pieces: no hop at the seams between
// pieces, no tunnelling through a thin floor, and rolling that comes to rest.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "PhysicsFixture.h"

namespace zelvo::engine::test {
namespace {

class BallMotionTest : public PhysicsFixture {
protected:
    // Rolls a ball of radius 0.25 along +x at `speed` across the pieces already built, and
    // returns the largest vertical speed it picks up while crossing x in [-1, 1].
    float RollAcross(float speed) {
        GameObject* g = Ball("Ball", {-3, 0.25f, 0.3f}, 0.25f);
        Rigidbody* rb = Body(g);
        rb->maxAngularVelocity = 100;
        if (!std::getenv("DISCRETE")) rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
        Steps(5);  // settle onto the surface
        rb->SetVelocity({speed, 0, 0});
        rb->SetAngularVelocity({0, 0, -speed / 0.25f});
        float worst = 0.0f;
        for (int i = 0; i < 200 && g->transform()->position().x < 2.0f; ++i) {
            Steps(1);
            if (std::getenv("SEAM_TRACE"))
                std::printf("x %.3f y %.4f vy %.4f\n", g->transform()->position().x,
                            g->transform()->position().y, rb->velocity().y);
            if (std::abs(g->transform()->position().x) < 1.0f)
                worst = std::max(worst, std::abs(rb->velocity().y));
        }
        EXPECT_GT(g->transform()->position().x, 2.0f) << "the ball did not get across";
        return worst;
    }
    GameObject* Tile(const std::string& name, const Vec3& at, const std::string& mesh) {
        GameObject* g = Object(name, at);
        g->AddComponent<MeshCollider>()->mesh = mesh;
        return g;
    }
};

// Bound on the vertical speed a rolling ball may pick up at a seam; an uncorrected edge
// contact kicks it up by several times this.
constexpr float kSeamBound = 0.05f;

TEST_F(BallMotionTest, ABallRollsAcrossTheSeamOfTwoMeshTilesWithoutHopping) {
    Tile("Left", {-2, 0, 0}, "plane:x=4,z=4");
    Tile("Right", {2, 0, 0}, "plane:x=4,z=4");
    EXPECT_LT(RollAcross(8.0f), kSeamBound);
}

TEST_F(BallMotionTest, WithoutSeamSmoothingTheSameRollHops) {
    // Shows that the fixture above meets the fault it guards against.
    world().SetSmoothSeams(false);
    Tile("Left", {-2, 0, 0}, "plane:x=4,z=4");
    Tile("Right", {2, 0, 0}, "plane:x=4,z=4");
    EXPECT_GT(RollAcross(8.0f), kSeamBound);
}

TEST_F(BallMotionTest, SeamsBetweenBoxPiecesAndMeshTilesAreSmoothToo) {
    // Slabs 0.5 thick with their tops at y = 0: two boxes side by side, then a tile.
    StaticBox("SlabA", {-2, -0.25f, 0}, {4, 0.5f, 4});
    StaticBox("SlabB", {1, -0.25f, 0}, {2, 0.5f, 4});
    Tile("Tile", {4, 0, 0}, "plane:x=4,z=4");
    EXPECT_LT(RollAcross(8.0f), kSeamBound);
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
