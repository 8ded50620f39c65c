// Coarser round meshes for objects small on screen: the facet rule, which descriptions get
// coarser builds and which keep theirs, and real frames under a private Xvfb drawn with and
// without them (fewer triangles, the same picture); likewise far or small plain meshes lit
// per vertex.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshLod.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "support/LoadAssert.h"
#include "support/XvfbDisplay.h"

namespace zelvo::engine {
namespace {

// How far inside a circle of `pixels` radius the edges of an inscribed n-gon reach.
float Sagitta(float pixels, int n) {
    return pixels * (1.0f - std::cos(math::kPi / static_cast<float>(n)));
}

TEST(MeshLod, FacetsAreTheFewestThatKeepTheOutlineWithinHalfAPixel) {
    for (float pixels : {0.1f, 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 37.0f, 120.0f, 900.0f}) {
        const int n = MeshLod::FacetsFor(pixels);
        EXPECT_GE(n, 3) << pixels;
        EXPECT_LE(Sagitta(pixels, n), MeshLod::kTolerancePixels + 1e-4f) << pixels;
        if (n > 3) {
            EXPECT_GT(Sagitta(pixels, n - 1), MeshLod::kTolerancePixels) << pixels;
        }
    }
    EXPECT_EQ(MeshLod::FacetsFor(0.0f), 3);
    EXPECT_EQ(MeshLod::FacetsFor(std::nanf("")), 3);
}

TEST(MeshLod, RoundMeshesSmallOnScreenGetCoarserBuildsOfTheSameShape) {
    struct Case {
        const char* description;
        float pixels;
        const char* drawn;  // null: the mesh itself
    };
    const Case cases[] = {
        {"sphere:radius=2,segments=24,rings=12", 5.0f, "sphere:radius=2,segments=7,rings=4"},
        {"sphere", 2.0f, "sphere:segments=5,rings=3"},  // defaults 24 x 12
        {"sphere:radius=2,segments=8,rings=6", 500.0f, nullptr},
        {"sphere:segments=6,rings=3", 5.0f, "sphere:segments=6,rings=3"},  // already coarse
        {"cylinder:radius=1,height=1,segments=28", 3.0f, "cylinder:radius=1,height=1,segments=6"},
        {"torus:radius=0.34,tube=0.045,segments=28,sides=6", 4.0f,
         "torus:radius=0.34,tube=0.045,segments=7,sides=3"},
        {"box", 1.0f, nullptr},
        {"roundedbox:x=1,y=1,z=1,radius=0.1", 1.0f, nullptr},
        {"plane:x=4,z=4", 1.0f, nullptr},
    };
    MeshLod lod;
    for (const Case& c : cases) {
        const MeshPtr full = MeshLibrary::Get(c.description);
        ASSERT_TRUE(full) << c.description;
        const Mesh& drawn = lod.ForSize(*full, c.pixels);
        if (!c.drawn || std::string(c.drawn) == c.description) {
            EXPECT_EQ(&drawn, full.get()) << c.description;
            continue;
        }
        EXPECT_EQ(drawn.name, c.drawn) << c.description;
        EXPECT_LT(drawn.triangleCount(), full->triangleCount()) << c.description;
        // The same object: its size does not change (coarser facets lie inside the round one).
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(drawn.boundsMax[axis], full->boundsMax[axis] + 1e-4f) << c.description;
            EXPECT_GT(drawn.boundsMax[axis], full->boundsMax[axis] * 0.8f) << c.description;
        }
        // Asked again, the same build.
        EXPECT_EQ(&lod.ForSize(*full, c.pixels), &drawn) << c.description;
    }
}

// A frame of the fixture scene with far round things on and past the ground ahead (a few to
// a few tens of pixels across), or without them.
Bitmap Frame(bool meshLod, bool vertexLit, bool farThings, Renderer::FrameStats& stats) {
    EngineConfig config;
    config.headless = false;
    config.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/render";
    config.options["vsync"] = "0";
    config.options["msaa"] = "0";
    config.options["mesh_lod"] = meshLod ? "1" : "0";
    config.options["vertex_lit_far"] = vertexLit ? "1" : "0";
    Engine engine(config);
    EXPECT_LOADED(engine.LoadBuildList());
    EXPECT_LOADED(engine.LoadSceneNow("pixels"));
    Scene* scene = engine.activeScene();
    const char* meshes[] = {"sphere:radius=0.6", "torus:radius=0.5,tube=0.15",
                            "cylinder:radius=0.4,height=1", "sphere:radius=0.3"};
    for (int i = 0; farThings && i < 16; ++i) {
        GameObject* g = scene->CreateObject("Far" + std::to_string(i));
        const auto f = static_cast<float>(i);
        g->transform()->SetPosition(
            {-6.0f + static_cast<float>(i % 4) * 4.0f, 1.5f, 14.0f + f * 4.0f});
        g->transform()->SetEulerAngles({f * 17.0f, f * 29.0f, 0});
        auto* mr = g->AddComponent<MeshRenderer>();
        mr->mesh = meshes[i % 4];
        mr->color = {0.2f + 0.04f * f, 0.5f, 0.9f, 1.0f};
    }
    Renderer* r = Renderer::Current();
    engine.RunFrames(3);
    r->RequestCapture();
    engine.Frame();
    stats = r->stats();
    return r->lastCapture();
}

// Pixels whose colour differs by more than a tenth of the range in some channel.
int Differing(const Bitmap& a, const Bitmap& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c)
            d = std::max(d, std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]}));
        n += d > 25;
    }
    return n;
}

TEST(MeshLodPixels, FarRoundMeshesDrawFewerTrianglesAndLookTheSame) {
    ZELVO_REQUIRE_XVFB();
    Renderer::FrameStats full, lod, bare;
    const Bitmap fullFrame = Frame(false, false, true, full);
    const Bitmap lodFrame = Frame(true, false, true, lod);
    const Bitmap bareFrame = Frame(true, false, false, bare);
    ASSERT_EQ(fullFrame.rgba.size(), lodFrame.rgba.size());
    ASSERT_EQ(fullFrame.rgba.size(), bareFrame.rgba.size());
    ASSERT_FALSE(fullFrame.rgba.empty());
    // The far things' own triangles: most are gone.
    EXPECT_LT(lod.trianglesDrawn - bare.trianglesDrawn,
              (full.trianglesDrawn - bare.trianglesDrawn) / 2)
        << full.trianglesDrawn << " " << lod.trianglesDrawn << " " << bare.trianglesDrawn;
    // What they cover, and how little of it changes: outline pixels here and there.
    const int covered = Differing(fullFrame, bareFrame);
    EXPECT_GT(covered, 2000);
    EXPECT_LT(Differing(fullFrame, lodFrame), covered / 50) << covered;
}

TEST(MeshLodPixels, FarOrSmallPlainMeshesLitPerVertexLookTheSame) {
    ZELVO_REQUIRE_XVFB();
    Renderer::FrameStats perPixel, perVertex, bare;
    const Bitmap pixelFrame = Frame(true, false, true, perPixel);
    const Bitmap vertexFrame = Frame(true, true, true, perVertex);
    const Bitmap bareFrame = Frame(true, true, false, bare);
    ASSERT_EQ(pixelFrame.rgba.size(), vertexFrame.rgba.size());
    ASSERT_EQ(pixelFrame.rgba.size(), bareFrame.rgba.size());
    EXPECT_EQ(perPixel.vertexLitDraws, 0);
    // The far things only: the box, the ground and the unlit marker stay lit per pixel.
    EXPECT_EQ(bare.vertexLitDraws, 0);
    EXPECT_GT(perVertex.vertexLitDraws, 2);
    EXPECT_LE(perVertex.vertexLitDraws, 16);
    const int covered = Differing(pixelFrame, bareFrame);
    EXPECT_GT(covered, 2000);
    EXPECT_LT(Differing(pixelFrame, vertexFrame), covered / 50) << covered;
}

}  // namespace
}  // namespace zelvo::engine
