// What the render module keeps without a window: materials and their instances, render
// settings and lightmaps, bad data messages, the window events hub and the headless rule.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Screen.h"
#include "engine/display/Window.h"
#include "engine/display/WindowEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/FpsOverlay.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureLibrary.h"

namespace zelvo::engine {
namespace {

// Each test starts with a fresh engine on the default config and one scene in it. The order of the
// two members matters, because the scene is created from the engine while the fixture is being
// built.
class RenderStateTest : public ::testing::Test {
protected:
    Engine engine;
    Scene* scene = engine.CreateScene("Test");

    // The object is switched off before the component is added and on again after setup, so every
    // field that setup fills is in place before activation. Without a setup the component keeps
    // its defaults.
    MeshRenderer* Make(const std::string& name,
                       const std::function<void(MeshRenderer&)>& setup = {}) {
        GameObject* go = scene->CreateObject(name);
        go->SetActive(false);
        auto* mr = go->AddComponent<MeshRenderer>();
        if (setup) setup(*mr);
        go->SetActive(true);
        return mr;
    }
};

TEST_F(RenderStateTest, InstancesAreOwnSharedMaterialsAreShared) {
    auto glow = [](MeshRenderer& m) {
        m.materialName = "Glow";
        m.color = {0, 1, 0, 1};
    };
    MeshRenderer* a = Make("A", glow);
    MeshRenderer* b = Make("B", glow);
    // C has the same colour as A and B but no material name. Sharing goes by the name, so equal
    // values alone must not join it to them.
    MeshRenderer* c = Make("C", [](MeshRenderer& m) { m.color = {0, 1, 0, 1}; });
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_NE(a->sharedMaterial(), c->sharedMaterial());
    EXPECT_EQ(Renderer::Current()->FindMaterial("Glow"), a->sharedMaterial());
    // A change to the shared material shows on every user.
    a->sharedMaterial()->color = {1, 0, 0, 1};
    EXPECT_EQ(b->drawnMaterial()->color, Color(1, 0, 0, 1));
    // An instance is private to its renderer and starts as a copy.
    MaterialPtr own = a->material();
    EXPECT_NE(own, a->sharedMaterial());
    // A second call returns the same instance. A new copy on each call would leave edits made
    // through the earlier pointer undrawn.
    EXPECT_EQ(own, a->material());
    // The copy is taken after the shared colour was changed, so it is red and not the green that
    // setup gave.
    EXPECT_EQ(own->color, Color(1, 0, 0, 1));
    own->SetTextureOffset("_MainTex", {0.25f, 0.5f});
    // Once A has its instance it draws with that, while B stays on the shared material, whose
    // offset is still zero.
    EXPECT_EQ(a->drawnMaterial(), own.get());
    EXPECT_EQ(b->drawnMaterial()->GetTextureOffset("_MainTex"), Vec2(0.0f));
    EXPECT_EQ(a->materials().front(), own);
}

TEST_F(RenderStateTest, MaterialFieldsAndPropertyNames) {
    MeshRenderer* r = Make("Track", [](MeshRenderer& m) {
        m.texture = "checker:cells=4";
        m.textureScale = {2, 8};
        m.blend = BlendMode::Transparent;
        m.emission = {0.5f, 0, 0, 1};
    });
    MaterialPtr m = r->material();
    ASSERT_TRUE(m->mainTexture);
    // The library hands out one texture per description, so a second lookup gives the same pointer
    // and not merely an equal picture.
    EXPECT_EQ(m->mainTexture, TextureLibrary::Get("checker:cells=4"));
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vec2(2, 8));
    EXPECT_EQ(m->blend, BlendMode::Transparent);
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0.5f, 0, 0, 1));
    // The property name writes to the same value as the plain field, which is read back directly
    // here.
    m->SetColor("_Color", {0.2f, 0.3f, 0.4f, 1});
    EXPECT_EQ(m->color, Color(0.2f, 0.3f, 0.4f, 1));
    LogCapture log;
    m->SetTextureOffset("_BumpMap", {1, 1});
    m->SetTextureOffset("_BumpMap", {1, 1});
    // The second call with the same unknown name adds no line. The renderer has no material name,
    // so the message uses the object's name with the instance suffix. The rejected offset must not
    // land on the main texture either, as the last check shows.
    EXPECT_EQ(log.Count("Material \"Track (Instance)\" has no property \"_BumpMap\""), 1);
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vec2(0.0f));
}

TEST_F(RenderStateTest, BadMeshAndTextureSpecsNameTheObject) {
    // The capture has to exist before the object is made, because activation already reports the
    // bad mesh.
    LogCapture log;
    MeshRenderer* r = Make("Ramp", [](MeshRenderer& m) {
        m.mesh = "rmp";
        m.texture = "chequer";
    });
    EXPECT_TRUE(log.Contains("MeshRenderer on /Ramp: mesh \"rmp\": unknown kind \"rmp\""));
    EXPECT_EQ(r->ResolvedMesh(), nullptr);
    // Asking for the instance makes sure the material has been built from the texture description
    // before its message is looked for.
    r->material();
    EXPECT_TRUE(log.Contains("MeshRenderer on /Ramp: texture \"chequer\": unknown pattern"));
    // Not drawn, and not reported again every frame.
    GameObject* camObject = scene->CreateObject("Cam");
    Camera* cam = camObject->AddComponent<Camera>();
    camObject->transform()->SetPosition({0, 0, -5});
    EXPECT_TRUE(Renderer::Current()->CollectVisible(*cam, 0.5625f).empty());
    engine.RunFrames(3);
    // The whole message is counted after the lookup, the visibility query and three frames. It
    // still appears once, so a failed description is remembered and not retried aloud.
    EXPECT_EQ(
        log.Count("MeshRenderer on /Ramp: mesh \"rmp\": unknown kind \"rmp\" (known: box, "
                  "roundedbox, sphere, cylinder, cone, tube, halfpipe, ramp, wedge, curve, torus, "
                  "plane, quad)"),
        1);
    // Fixing the description brings it back.
    r->mesh = "ramp";
    // The new description is picked up by the next lookup, with no frame or reactivation between.
    // The remembered failure belongs to the old text and not to the component.
    EXPECT_NE(r->ResolvedMesh(), nullptr);
}

TEST_F(RenderStateTest, SettingsComponentSkyboxesAndLightmaps) {
    EXPECT_EQ(RenderSettings::ActiveSkybox().name, "Day");
    GameObject* go = scene->CreateObject("Lighting");
    go->SetActive(false);
    auto* settings = go->AddComponent<RenderSettings>();
    settings->skybox = "Sunset";
    settings->fogDensity = 0.02f;
    settings->lightmaps = {{"a", "b", "c"}, {"d", "e", "f"}};
    // Activation applies the filled fields to the live settings. No frame is needed before they
    // can be read.
    go->SetActive(true);
    EXPECT_EQ(RenderSettings::skyboxIndex(), 1);
    EXPECT_FLOAT_EQ(RenderSettings::Live().fogDensity, 0.02f);
    // The component sets a fog density but no fog colour, so the effective colour falls back to
    // the horizon of the active skybox, here Sunset.
    EXPECT_EQ(RenderSettings::EffectiveFogColor(), RenderSettings::ActiveSkybox().horizon);
    // The lightmap list is read as a copy and assigned back whole.
    std::vector<LightmapData> list = LightmapSettings::lightmaps();
    ASSERT_EQ(list.size(), 2u);
    for (auto& entry : list) entry = {"dir", "light", "shadow"};
    // Changing the copy leaves the stored list alone, so the first entry still reads "a" until the
    // list is assigned back.
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, "a");
    LightmapSettings::SetLightmaps(list);
    EXPECT_EQ(LightmapSettings::lightmaps()[1], (LightmapData{"dir", "light", "shadow"}));

    EXPECT_TRUE(RenderSettings::SetSkybox("Night"));
    EXPECT_EQ(RenderSettings::ActiveSkybox().name, "Night");
    LogCapture log;
    // An index out of range and an unknown name both return false and log a line, and Night stays
    // active after both.
    EXPECT_FALSE(RenderSettings::SetSkybox(99));
    EXPECT_FALSE(RenderSettings::SetSkybox("Mars"));
    EXPECT_TRUE(log.Contains("RenderSettings.SetSkybox: no skybox 99"));
    EXPECT_TRUE(log.Contains("unknown skybox \"Mars\" (known: Day, Sunset, Night"));
    EXPECT_EQ(RenderSettings::ActiveSkybox().name, "Night");

    // The scene that set them takes them along when it goes.
    engine.UnloadScene(scene);
    // The values are read after one more frame, which lets the unload finish. Night and the second
    // lightmap list were set by static calls and not by the component's fields, yet they go with
    // the scene too.
    engine.Frame();
    EXPECT_EQ(RenderSettings::skyboxIndex(), 0);
    EXPECT_TRUE(LightmapSettings::lightmaps().empty());
}

TEST_F(RenderStateTest, UnknownSkyboxInSceneDataIsReported) {
    LogCapture log;
    GameObject* go = scene->CreateObject("Lighting");
    go->SetActive(false);
    go->AddComponent<RenderSettings>()->skybox = "Jupiter";
    go->SetActive(true);
    EXPECT_TRUE(log.Contains("RenderSettings on /Lighting: unknown skybox \"Jupiter\""));
    // An unknown name in the component leaves the default preset, index 0, in place.
    EXPECT_EQ(RenderSettings::skyboxIndex(), 0);
}

TEST_F(RenderStateTest, SkyPresetsAreDistinctGradients) {
    const auto& presets = Skybox::Presets();
    ASSERT_GE(presets.size(), 5u);
    for (const Skybox& s : presets) {
        // The address difference is the preset's own index. Two presets with one name would fail
        // here, since a lookup by that name can give only one of the two indices.
        EXPECT_EQ(Skybox::FindIndex(s.name), &s - presets.data());
        // Straight up is the zenith colour; the horizon is lighter in every day sky.
        const Color up = s.Sample({0, 1, 0});
        EXPECT_NEAR(up.b, s.zenith.b, 0.35f) << s.name;  // clouds may cover the zenith
        const Color below = s.Sample({0, -1, 0});
        EXPECT_NEAR(below.r, s.ground.r, 1e-3f) << s.name;
        EXPECT_GT(s.SunDirection().y, 0.0f) << s.name;
    }
}

TEST_F(RenderStateTest, HeadlessOpensNoWindowAndTouchesNoVideo) {
    ASSERT_TRUE(engine.config().headless);
    Renderer* r = Renderer::Current();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->headless());
    EXPECT_EQ(r->window(), nullptr);
    Make("Box");
    engine.RunFrames(5);
    // SDL answers for the whole process, so video started and left running by an earlier test in
    // the same run would fail this check as well.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(r->stats().drawCalls, 0);
}

TEST(RenderConfig, HeadlessScreenSizeComesFromTheWindowOption) {
    EngineConfig config;
    // The option must be set before the engine is built. The size is read right after
    // construction, without a frame.
    config.options["window"] = "320x480";
    Engine engine(config);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 480);
    EXPECT_EQ(Renderer::Current()->screenWidth(), 320);
}

// The suite name ends in DeathTest so that GoogleTest runs it before the ordinary suites, as it
// advises for tests that start a child process.
TEST(RenderConfigDeathTest, MalformedWindowOptionExitsWithCodeTwo) {
    EngineConfig config;
    config.options["window"] = "wide";
    // The constructor runs in a child process, so its exit does not end the test run. The text is
    // a regular expression matched against what the child writes to stderr.
    EXPECT_EXIT(Engine engine(config), ::testing::ExitedWithCode(2),
                "--window: expected WxH such as 540x960, got \"wide\"");
}

TEST(RenderConfigDeathTest, NoDisplayExitsWithCodeTwo) {
    EngineConfig config;
    config.headless = false;
    // The variables are cleared inside the statement, so only the child loses them and later tests
    // keep their environment. SDL_VIDEODRIVER goes too, because it could select a driver that
    // needs no display.
    EXPECT_EXIT(
        {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("SDL_VIDEODRIVER");
            Engine engine(config);
        },
        ::testing::ExitedWithCode(2), "zelvo-ball: no display");
}

TEST(FpsOverlayTest, AveragesHalfSecondWindowsIntoCounterAndLabel) {
    FpsOverlay fps;
    // 25 frames of 0.02 s fill one half-second window: 25 / 0.5 gives 50 FPS, and 0.5 / 25 gives
    // 20 ms.
    for (int i = 0; i < 25; ++i) fps.Tick(0.02f);
    EXPECT_EQ(fps.CounterText(), "50 FPS");
    EXPECT_EQ(fps.LabelText(), "20.0 ms");
    // Nine frames of 0.06 s make 0.54 s, the first sum past half a second. Forty frames close four
    // windows and leave four frames pending, which do not show yet. 1 / 0.06 is 16.7, shown as 17.
    for (int i = 0; i < 40; ++i) fps.Tick(0.06f);  // whole windows of 9 slow frames
    EXPECT_EQ(fps.LabelText(), "60.0 ms");
    EXPECT_EQ(fps.CounterText(), "17 FPS");
    UiDrawList list;
    fps.BuildQuads(list);
    ASSERT_GT(list.quads.size(), 10u);  // the panel and the glyph strokes
    // The panel is the first quad in the list, ahead of the glyphs, and is translucent.
    EXPECT_LT(list.quads.front().color.a, 1.0f);
    for (const UiQuad& q : list.quads) {
        EXPECT_GE(q.x0, 0.0f);
        EXPECT_LT(q.x1, 200.0f);  // the top-left corner
        EXPECT_LT(q.y1, 60.0f);
    }
}

TEST(WindowEventsTest, ListenersGetEveryEventUntilRemoved) {
    Engine engine;
    int seen = 0;
    const int id =
        Window::AddEventListener([&](const SDL_Event& e) { seen += e.type == SDL_KEYDOWN; });
    ASSERT_NE(id, 0);
    auto* hub = engine.GetModule<WindowEvents>();
    ASSERT_NE(hub, nullptr);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    // Events are handed to the hub directly, since a headless engine has no window to deliver
    // them. Two arrive while the listener is registered, and the third comes after its removal and
    // must not count.
    hub->Dispatch(event);
    hub->Dispatch(event);
    Window::RemoveEventListener(id);
    hub->Dispatch(event);
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace zelvo::engine
