// Renderer::Prepare: a part of the scene prepared while it is still inactive shows in a frame
// that uploads nothing; the same part unprepared uploads its texture, mesh and sky in the
// frame it first shows (so the check can fail). Real frames under a private Xvfb.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "support/LoadAssert.h"
#include "support/XvfbDisplay.h"

namespace zelvo::engine {
namespace {

// Uploads of the frame that first shows an inactive "Course" (a textured mesh in view and a
// lighting of its own), with or without preparing it first; `steady` gets a frame's uploads
// before the course shows.
int UploadsWhenShown(bool prepare, int& steady) {
    EngineConfig config;
    config.headless = false;
    config.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/render";
    config.options["vsync"] = "0";
    config.options["msaa"] = "0";
    config.options["mesh_lod"] = "0";
    Engine engine(config);
    EXPECT_LOADED(engine.LoadBuildList());
    EXPECT_LOADED(engine.LoadSceneNow("pixels"));
    Scene* scene = engine.activeScene();
    GameObject* course = scene->CreateObject("Course");
    course->SetActive(false);
    GameObject* piece = scene->CreateObject("Piece");
    piece->transform()->SetParent(course->transform());
    piece->transform()->SetPosition({0.0f, 1.0f, 6.0f});
    auto* mr = piece->AddComponent<MeshRenderer>();
    mr->mesh = "sphere:radius=0.9";
    mr->texture = "checker:cells=5,a=#ff8040,b=#4080ff";
    course->AddComponent<RenderSettings>()->skybox = "Night";
    Renderer* r = Renderer::Current();
    engine.RunFrames(20);
    steady = r->stats().uploads;
    if (prepare) r->Prepare(course);
    course->SetActive(true);
    engine.Frame();
    EXPECT_GT(r->stats().meshesDrawn, 0);
    return r->stats().uploads;
}

TEST(RenderPrepare, APreparedPartShowsWithoutUploading) {
    ZELVO_REQUIRE_XVFB();
    int steady = -1;
    EXPECT_EQ(UploadsWhenShown(true, steady), 0);
    EXPECT_EQ(steady, 0);
    // Texture, mesh and sky; the texture's painting is shared by the process, its upload is not.
    EXPECT_GE(UploadsWhenShown(false, steady), 3);
    EXPECT_EQ(steady, 0);
}

}  // namespace
}  // namespace zelvo::engine
