// The procedural meshes: consistent attributes, outward winding that agrees with the
// normals, the documented sizes, and clear messages for bad descriptions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshLibrary.h"

namespace zelvo::engine {
namespace {

// Drives MeshLibrary from the outside: a text description goes in, and a mesh or an error message
// comes out. A table of cases runs closed and open shapes through the same checks of attributes,
// winding, bounds and volume, in an order where indices are proved valid before anything is read
// through them. The separate tests cover what that table cannot tell: which way an open surface
// faces, the inner wall of the tube, sharing of built meshes, and the wording of errors.
constexpr float kPi = 3.14159265f;

// Signed volume from the triangles: positive only when every face winds outwards.
float SignedVolume(const Mesh& m) {
    // Each triangle and the origin span a tetrahedron of signed volume dot(a, cross(b, c)) / 6. On
    // a closed mesh the parts outside the surface cancel, so the origin need not lie inside. The
    // index count must be a multiple of three and every index in range, which the caller asserts
    // first.
    double v = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3& a = m.positions[m.indices[t]];
        const Vec3& b = m.positions[m.indices[t + 1]];
        const Vec3& c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

struct Case {
    const char* description;
    Vec3 boundsMin, boundsMax;
    float volume;     // 0: open surface, not checked
    // Multiplied by the volume to get the allowed error: 0.04 on the torus's 1.23 allows about
    // 0.049.
    float tolerance;  // relative, for curved shapes approximated by facets
};

class MeshKinds : public ::testing::TestWithParam<Case> {};

TEST_P(MeshKinds, AttributesWindingBoundsAndVolume) {
    const Case& c = GetParam();
    std::string error;
    const MeshPtr mesh = MeshLibrary::Get(c.description, &error);
    ASSERT_TRUE(mesh) << error;
    const Mesh& m = *mesh;
    ASSERT_GT(m.vertexCount(), 0u);
    EXPECT_EQ(m.normals.size(), m.vertexCount());
    EXPECT_EQ(m.uvs.size(), m.vertexCount());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Must stay ahead of the loops below, which index positions and normals without a check of
    // their own.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    // Every triangle faces the way its vertex normals point.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const std::uint32_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
        const Vec3 face =
            glm::cross(m.positions[ib] - m.positions[ia], m.positions[ic] - m.positions[ia]);
        // A triangle with almost no area has no usable direction, and its near-zero dot product
        // could fail the strict comparison below.
        if (glm::length(face) < 1e-9f) continue;
        // Left unnormalised because only the sign of the dot product counts.
        const Vec3 n = m.normals[ia] + m.normals[ib] + m.normals[ic];
        ASSERT_GT(glm::dot(face, n), 0.0f) << c.description << " triangle " << t / 3;
    }
    // Absolute, unlike the volume check, so round shapes need vertices right on their extremes: at
    // radius 0.5 with 32 segments, a ring turned by half a step would fall 0.0024 short and fail.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m.boundsMin[k], c.boundsMin[k], 1e-3f) << c.description << " axis " << k;
        EXPECT_NEAR(m.boundsMax[k], c.boundsMax[k], 1e-3f) << c.description << " axis " << k;
    }
    if (c.volume > 0.0f) {
        EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance) << c.description;
    }
}

// Expected volumes come from closed formulas. The tube's radius is its inner one and thickness
// goes outwards, so 1.5 and 0.2 give bounds of 1.7. A curve is its cross-section times the centre
// line: 2 * 0.5 * 15.7, with the outer edge at 10 + 1 = 11.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, MeshKinds,
    ::testing::Values(
        Case{"box:x=2,y=3,z=4", {-1, -1.5f, -2}, {1, 1.5f, 2}, 24.0f, 1e-4f},
        Case{"roundedbox:x=2,y=1,z=1,radius=0.2,segments=4",
             {-1, -0.5f, -0.5f},
             {1, 0.5f, 0.5f},
             // the box less what rounding takes off its edges and corners
             2.0f - (4 - kPi) * 0.04f * (1.6f + 0.6f + 0.6f) - (8 - 4.0f / 3 * kPi) * 0.008f,
             0.01f},
        Case{"sphere:radius=0.5,segments=32,rings=16",
             {-0.5f, -0.5f, -0.5f},
             {0.5f, 0.5f, 0.5f},
             4.0f / 3 * kPi * 0.125f,
             0.02f},
        Case{"cylinder:segments=32", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25f * 2, 0.01f},
        Case{"cone:radius=0.5,height=3,segments=32",
             {-0.5f, -1.5f, -0.5f},
             {0.5f, 1.5f, 0.5f},
             kPi * 0.25f * 3 / 3,
             0.01f},
        Case{"tube:radius=1.5,thickness=0.2,length=10,segments=32",
             {-1.7f, -1.7f, -5},
             {1.7f, 1.7f, 5},
             kPi*(1.7f * 1.7f - 1.5f * 1.5f) * 10,
             0.01f},
        Case{"halfpipe:segments=24",
             {-2.2f, -2.2f, -5},
             {2.2f, 0, 5},
             kPi*(2.2f * 2.2f - 4) * 10 / 2,
             0.01f},
        Case{"ramp:x=2,y=1,z=4", {-1, -0.5f, -2}, {1, 0.5f, 2}, 4.0f, 1e-4f},
        Case{"wedge", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.5f, 1e-4f},
        // A quarter turn to the right: from the origin heading +Z to (10, 0, 10) heading +X.
        Case{"curve:radius=10,width=2,thickness=0.5,angle=90",
             {-1, -0.25f, 0},
             {10, 0.25f, 11},
             2 * 0.5f * 10 * kPi / 2,
             0.01f},
        Case{"curve:radius=10,width=2,thickness=0.5,angle=-90",
             {-10, -0.25f, 0},
             {1, 0.25f, 11},
             2 * 0.5f * 10 * kPi / 2,
             0.01f},
        Case{"torus:segments=32,sides=16",
             {-1.25f, -0.25f, -1.25f},
             {1.25f, 0.25f, 1.25f},
             2 * kPi* kPi * 1 * 0.0625f,
             0.04f},  // 32 x 16 facets keep about 97 %
        Case{"plane", {-5, 0, -5}, {5, 0, 5}, 0, 0},
        Case{"quad:x=2,y=1", {-1, -0.5f, 0}, {1, 0.5f, 0}, 0, 0}));

// The table would still pass if normals and winding were both flipped, since volume is skipped for
// open surfaces; these exact directions would not.
TEST(MeshLibrary, OpenSurfacesFaceTheirDocumentedWay) {
    for (const Vec3& n : MeshLibrary::Get("plane")->normals) EXPECT_EQ(n, Vec3(0, 1, 0));
    for (const Vec3& n : MeshLibrary::Get("quad")->normals) EXPECT_EQ(n, Vec3(0, 0, -1));
}

TEST(MeshLibrary, TubeInsideFacesTheAxisSoTheBallRollsOnIt) {
    const Mesh& m = *MeshLibrary::Get("tube:radius=1.5,thickness=0.2,length=10,segments=32");
    int inner = 0;
    for (std::size_t i = 0; i < m.vertexCount(); ++i) {
        const Vec2 radial{m.positions[i].x, m.positions[i].y};
        // The rims of the end faces also lie at radius 1.5, but their normals run along Z, so the
        // second test leaves them out.
        if (std::abs(glm::length(radial) - 1.5f) > 1e-3f || std::abs(m.normals[i].z) > 0.5f)
            continue;
        ++inner;
        EXPECT_LT(glm::dot(Vec2(m.normals[i].x, m.normals[i].y), radial), 0.0f);
    }
    // Keeps the test from passing because no vertex matched the filter.
    EXPECT_GT(inner, 32);
}

TEST(MeshLibrary, SameSpecIsBuiltOnceAndSharedWithThePhysics) {
    const MeshPtr a = MeshLibrary::Get("sphere:radius=2");
    // Compares pointers, so an equal but separately built mesh would fail.
    EXPECT_EQ(a, MeshLibrary::Get("sphere:radius=2"));
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    ASSERT_TRUE(MeshLibrary::Triangles("sphere:radius=2", vertices, indices));
    EXPECT_EQ(vertices, a->positions);
    EXPECT_EQ(indices, a->indices);
}

TEST(MeshLibrary, BadSpecsSayWhatIsWrong) {
    struct Bad {
        const char* description;
        const char* message;
    };
    // Messages are matched as substrings, and some stop before the limit so that its value is not
    // pinned. NaN has to be refused as a non-number, because it compares false against any bound.
    const Bad cases[] = {
        {"pyramid", "unknown kind \"pyramid\""},
        {"box:w=2", "box has no parameter \"w\""},
        {"box:x=abc", "x needs a number, got \"abc\""},
        {"box:x=", "x needs a number"},
        {"sphere:radius=-1", "radius must be at least"},
        {"tube:segments=2", "segments must be at least 3"},
        {"box:x=nan", "x needs a number, got \"nan\""},
        {"box:x=-5", "x must be at least"},
        {"sphere:segments=3e9", "segments must be at most 1024"},
        {"box:x=3e9", "x must be at most 100000"},
    };
    for (const Bad& b : cases) {
        std::string error;
        EXPECT_EQ(MeshLibrary::Get(b.description, &error), nullptr) << b.description;
        EXPECT_NE(error.find(b.message), std::string::npos) << b.description << ": " << error;
        EXPECT_NE(error.find(b.description), std::string::npos) << error;
    }
    // Starts non-empty so that clearing or appending on failure would change the size.
    std::vector<Vec3> vertices{Vec3(1)};
    std::vector<std::uint32_t> indices{7};
    EXPECT_FALSE(MeshLibrary::Triangles("pyramid", vertices, indices));
    EXPECT_EQ(vertices.size(), 1u);  // untouched
}

}  // namespace
}  // namespace zelvo::engine
