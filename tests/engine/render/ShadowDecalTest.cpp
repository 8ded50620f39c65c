// The blob shadow's decal: only the up-facing surface inside the shadow's square, clipped to
// it exactly, at the receiver's own height, wound to face up, whatever the receiver's pose.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshLibrary.h"
#include "engine/render/ShadowDecal.h"

namespace zelvo::engine {
namespace {

struct Decal {
    std::vector<Vec3> positions, normals;
    int triangles = 0;

    // Area seen from above (the disc's square is measured across X and Z).
    float FloorArea() const {
        float area = 0.0f;
        for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
            area += 0.5f *
                    glm::cross(positions[i + 1] - positions[i], positions[i + 2] - positions[i]).y;
        }
        return area;
    }
};

Decal Build(const std::string& description, const glm::mat4& model, const Vec3& centre,
            float radius, float far, bool doubleSided = false) {
    std::string error;
    const MeshPtr mesh = MeshLibrary::Get(description, &error);
    EXPECT_TRUE(mesh) << error;
    Decal d;
    if (!mesh) return d;
    std::vector<float> out;
    d.triangles = ShadowDecal::Append(*mesh, model, doubleSided, centre, radius, far, out);
    EXPECT_EQ(out.size(), static_cast<std::size_t>(d.triangles) * 18);
    for (std::size_t i = 0; i + 5 < out.size(); i += 6) {
        d.positions.emplace_back(out[i], out[i + 1], out[i + 2]);
        d.normals.emplace_back(out[i + 3], out[i + 4], out[i + 5]);
    }
    return d;
}

glm::mat4 At(const Vec3& position, float yawDegrees = 0.0f, float pitchDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), Vec3(0, 1, 0));
    return glm::rotate(m, glm::radians(pitchDegrees), Vec3(1, 0, 0));
}

struct Case {
    const char* name;
    const char* mesh;
    glm::mat4 model;
    Vec3 centre;
    float radius;
    float area;      // of the decal seen from above
    float surfaceY;  // every decal point lies at this height (NaN: not checked)
};

class ShadowDecalCases : public ::testing::TestWithParam<Case> {};

TEST_P(ShadowDecalCases, CoversTheSquareOnTheUpperSurfaceOnly) {
    const Case& c = GetParam();
    const Decal d = Build(c.mesh, c.model, c.centre, c.radius, 10.0f);
    EXPECT_NEAR(d.FloorArea(), c.area, 1e-3f);
    for (std::size_t i = 0; i < d.positions.size(); ++i) {
        const Vec3& p = d.positions[i];
        EXPECT_LE(std::abs(p.x - c.centre.x), c.radius + 1e-4f) << c.name;
        EXPECT_LE(std::abs(p.z - c.centre.z), c.radius + 1e-4f) << c.name;
        EXPECT_LE(p.y, c.centre.y + ShadowDecal::kAbove + 1e-4f) << c.name;
        if (!std::isnan(c.surfaceY)) {
            EXPECT_NEAR(p.y, c.surfaceY, 1e-4f) << c.name;
        }
        EXPECT_GT(d.normals[i].y, 0.0f) << c.name;
    }
    // Wound like the receiver's top: front faces up.
    for (std::size_t i = 0; i + 2 < d.positions.size(); i += 3) {
        EXPECT_GE(
            glm::cross(d.positions[i + 1] - d.positions[i], d.positions[i + 2] - d.positions[i]).y,
            0.0f)
            << c.name;
    }
}

const float kNan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Receivers, ShadowDecalCases,
    ::testing::Values(
        // A road slab: only its top, a full square, not its sides or bottom.
        Case{"slab", "box:x=4,y=0.5,z=6", At({0, -0.25f, 0}), {0.3f, 0.5f, 1}, 0.5f, 1.0f, 0.0f},
        // Turned and moved: the square stays square in the world.
        Case{"turned",
             "box:x=4,y=0.5,z=6",
             At({10, 1.75f, 5}, 37),
             {10.2f, 2.6f, 5.4f},
             0.6f,
             1.44f,
             2.0f},
        // Half over the edge: only the part on the slab.
        Case{"edge", "box:x=4,y=0.5,z=6", At({0, -0.25f, 0}), {2.0f, 0.5f, 0}, 0.5f, 0.5f, 0.0f},
        // A slope: the square's area seen from above, on the sloping face.
        Case{"ramp", "ramp:x=4,y=1,z=4", At({0, 0.5f, 0}), {0, 2.5f, 0}, 0.4f, 0.64f, kNan},
        // Tilted a little (a banked road): still all of the square.
        Case{"banked", "box:x=4,y=0.2,z=6", At({0, 0, 0}, 0, 10), {0, 1.0f, 0}, 0.5f, 1.0f, kNan},
        // Surfaces above the caster or further down than its reach catch nothing.
        Case{"above", "box:x=4,y=0.5,z=6", At({0, 1.0f, 0}), {0, 0.5f, 0}, 0.5f, 0.0f, kNan},
        Case{"too far", "box:x=4,y=0.5,z=6", At({0, -20.0f, 0}), {0, 0.5f, 0}, 0.5f, 0.0f, kNan},
        // Beside the receiver: nothing.
        Case{"beside", "box:x=4,y=0.5,z=6", At({0, -0.25f, 0}), {5, 0.5f, 0}, 0.5f, 0.0f, kNan}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// A double-sided receiver turned upside down still catches the shadow on its upper side
// (drawn from above, that side faces the camera); a single-sided one shows its back there
// and catches none.
TEST(ShadowDecal, DoubleSidedUndersideIsTurnedOver) {
    const glm::mat4 flipped = At({0, 0, 0}, 0, 180);
    const Decal single = Build("plane:x=4,z=4", flipped, {0, 1, 0}, 0.5f, 5.0f, false);
    EXPECT_EQ(single.triangles, 0);
    const Decal both = Build("plane:x=4,z=4", flipped, {0, 1, 0}, 0.5f, 5.0f, true);
    EXPECT_NEAR(both.FloorArea(), 1.0f, 1e-3f);
    for (const Vec3& n : both.normals) EXPECT_GT(n.y, 0.0f);
}

// Costs triangles only where the shadow is: a slab's two top triangles become a clipped
// piece of the square, not the whole slab.
TEST(ShadowDecal, OnlyTheCoveredPiecesAreKept) {
    const Decal d = Build("box:x=40,y=0.5,z=60", At({0, -0.25f, 0}), {0, 0.5f, 0}, 0.5f, 5.0f);
    EXPECT_GE(d.triangles, 1);
    EXPECT_LE(d.triangles, 4);
    EXPECT_NEAR(d.FloorArea(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace zelvo::engine
