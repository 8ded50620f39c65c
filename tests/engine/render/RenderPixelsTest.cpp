// Real frames under a private Xvfb: the fixture scene is drawn with the sky at the top, the
// lit box in the centre, the marker on the right, the line, the blob shadow, and the
// screenshot option writes the frame as a PNG.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/Engine.h"
#include "engine/display/Screen.h"
#include "engine/display/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Skybox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LoadAssert.h"
#include "support/XvfbDisplay.h"

namespace zelvo::engine {
namespace {

Color PixelAt(const Bitmap& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
}

// Screen pixel (top-left origin) of a world point for the main camera.
glm::ivec2 PixelOf(const Vec3& world) {
    const Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {static_cast<int>(s.x), static_cast<int>(960.0f - s.y)};
}

::testing::AssertionResult Near(const Color& got, const Vec3& want, float tolerance) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.x
                   << ", " << want.y << ", " << want.z << ")";
    }
    return ::testing::AssertionSuccess();
}

class RenderPixels : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine;

    void Open(std::map<std::string, std::string> options = {}) {
        EngineConfig config;
        config.headless = false;
        config.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/render";
        config.options = std::move(options);
        config.options["vsync"] = "0";
        engine = std::make_unique<Engine>(config);
        ASSERT_LOADED(engine->LoadBuildList());
        ASSERT_LOADED(engine->LoadSceneNow("pixels"));
    }
    Bitmap Frame() {
        Renderer* r = Renderer::Current();
        engine->RunFrames(3);
        r->RequestCapture();
        engine->Frame();
        return r->lastCapture();
    }
};

TEST_F(RenderPixels, FixtureSceneDrawsSkyLitBoxAndRightMarker) {
    ZELVO_REQUIRE_XVFB();
    Open();
    Renderer* r = Renderer::Current();
    ASSERT_FALSE(r->headless());
    const Bitmap image = Frame();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // Sky: the preset's gradient (and the sun's glow) in the direction of the top pixels.
    const Skybox& sky = RenderSettings::ActiveSkybox();
    const Vec3 toLight = -(math::Euler(40, 20, 0) * math::kForward);
    for (int x : {40, 270, 500}) {
        const Camera::Ray ray = Camera::main()->ScreenPointToRay({x + 0.5f, 960.0f - 8.5f});
        const Color want = sky.AddSun(sky.Sample(ray.direction), ray.direction, toLight);
        EXPECT_TRUE(Near(PixelAt(image, x, 8), Vec3(want), 0.04f)) << "x " << x;
    }

    // The box face towards the camera, lit by the scene's light as the shader does it.
    const Vec3 albedo{0.9f, 0.3f, 0.2f};
    const Vec3 n{0, 0, -1}, v{0, 0, -1};
    const float ndl = glm::dot(n, toLight);
    const float diffuse = 0.85f * std::max(ndl, 0.0f) + 0.15f * std::max((ndl + 0.4f) / 1.4f, 0.0f);
    const Vec3 ambient = (Vec3(sky.ambientSky) + Vec3(sky.ambientGround)) * 0.5f;
    const float description =
        std::pow(std::max(glm::dot(n, glm::normalize(toLight + v)), 0.0f), 32.0f) * 0.22f;
    Vec3 lit = albedo * (ambient + Vec3(diffuse)) + Vec3(description);
    for (int i = 0; i < 3; ++i) {
        const float over = std::max(lit[i] - 0.8f, 0.0f);
        lit[i] = std::min(lit[i], 0.8f) + over * 0.2f / (over + 0.2f);
    }
    EXPECT_TRUE(Near(PixelAt(image, 270, 480), lit, 0.03f));
    EXPECT_GT(diffuse, 0.5f);  // the face is in the light, not only ambient

    // The marker at +X shows on the right half only.
    auto isMarker = [](const Color& c) { return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f; };
    int left = 0, right = 0;
    for (int y = 0; y < 960; y += 2) {
        for (int x = 0; x < 540; x += 2) {
            if (isMarker(PixelAt(image, x, y))) ++(x < 270 ? left : right);
        }
    }
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 100);
    const glm::ivec2 marker = PixelOf({1.3f, 1, 0});
    EXPECT_TRUE(isMarker(PixelAt(image, marker.x, marker.y)));

    // The red line, unlit and opaque.
    const glm::ivec2 line = PixelOf({-1.2f, 2.4f, 0});
    EXPECT_TRUE(Near(PixelAt(image, line.x, line.y), {1, 0, 0}, 0.02f));

    // The blob shadow darkens the ground straight under its object, not beside it.
    const glm::ivec2 under = PixelOf({-0.6f, 0, -3});
    const glm::ivec2 beside = PixelOf({0.6f, 0, -3});
    const Color shaded = PixelAt(image, under.x, under.y);
    const Color plain = PixelAt(image, beside.x, beside.y);
    EXPECT_LT(shaded.g, plain.g * 0.6f);
    EXPECT_GT(r->stats().particlesDrawn, 0);
    if (HasFailure()) {
        const std::string kept =
            (std::filesystem::temp_directory_path() / "zelvo_render_pixels.png").string();
        std::string error;
        if (Screenshot::SavePng(image, kept, error))
            ADD_FAILURE() << "the frame is kept in " << kept;
    }
}

TEST_F(RenderPixels, UiIsDrawnOverThe3DView) {
    ZELVO_REQUIRE_XVFB();
    Open();
    Scene* scene = engine->activeScene();
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();  // 1080x1920 reference: half scale on 540x960
    auto rect = [&](const char* name, Vec2 position, Vec2 size) {
        GameObject* g = scene->CreateObject(name, canvas->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return g;
    };
    // 300 x 100 pixels centred at (270, 780) from the top, filled from the left to half.
    auto* bar = rect("Bar", {0, -600}, {600, 200})->AddComponent<Image>();
    bar->color = {1, 0, 1, 1};
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->SetFillAmount(0.5f);
    // A black label over the sky, 400 x 75 pixels centred at (270, 180) from the top.
    auto* label = rect("Label", {0, 600}, {800, 150})->AddComponent<Text>();
    label->SetText("ZELVO 123");
    label->fontSize = 80;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = {0, 0, 0, 1};
    const Bitmap image = Frame();

    auto isBar = [](const Color& c) { return c.r > 0.95f && c.b > 0.95f && c.g < 0.05f; };
    int inLeft = 0, inRight = 0, leftArea = 0;
    for (int y = 734; y < 826; y += 2) {
        for (int x = 124; x < 416; x += 2) {
            if (x < 266) {
                ++leftArea;
                inLeft += isBar(PixelAt(image, x, y));
            } else if (x > 274) {
                inRight += isBar(PixelAt(image, x, y));
            }
        }
    }
    EXPECT_EQ(inLeft, leftArea);  // the filled half is covered completely
    EXPECT_EQ(inRight, 0);        // and the other half not at all

    int dark = 0, area = 0, darkOutside = 0;
    for (int y = 140; y < 220; ++y) {
        for (int x = 60; x < 480; ++x) {
            const Color c = PixelAt(image, x, y);
            const bool isDark = c.r + c.g + c.b < 0.45f;
            if (x >= 70 && x < 470 && y >= 143 && y < 218) {
                ++area;
                dark += isDark;
            } else {
                darkOutside += isDark;
            }
        }
    }
    // Glyph strokes: a real share of the box, far from all of it, and nothing around it.
    EXPECT_GT(dark, area / 30);
    EXPECT_LT(dark, area / 2);
    EXPECT_EQ(darkOutside, 0);
    // Glyphs come in separate shapes: a row through the text crosses dark and light often.
    int changes = 0;
    for (int x = 71; x < 470; ++x) {
        const Color a = PixelAt(image, x - 1, 180), b = PixelAt(image, x, 180);
        changes += ((a.r + a.g + a.b < 0.45f) != (b.r + b.g + b.b < 0.45f));
    }
    EXPECT_GE(changes, 12);
    if (HasFailure()) {
        const std::string kept =
            (std::filesystem::temp_directory_path() / "zelvo_render_ui.png").string();
        std::string error;
        if (Screenshot::SavePng(image, kept, error))
            ADD_FAILURE() << "the frame is kept in " << kept;
    }
}

TEST_F(RenderPixels, ScreenshotOptionWritesThePngAtTheGivenTime) {
    ZELVO_REQUIRE_XVFB();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("zelvo_shot_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::filesystem::remove(path);
    Open({{"screenshot", path}, {"screenshot_at", "0.25"}});
    Renderer* r = Renderer::Current();
    engine->RunFrames(10);  // 0.17 s
    EXPECT_FALSE(r->screenshotTaken());
    EXPECT_FALSE(std::filesystem::exists(path));
    engine->RunFrames(10);
    ASSERT_TRUE(r->screenshotTaken());
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << path;
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // The centre is the box, not the sky.
    const stbi_uc* centre = data + (480 * 540 + 270) * 4;
    EXPECT_GT(centre[0], centre[2] + 60);
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST_F(RenderPixels, WindowSizeOptionAndResizeReachScreenAndFrame) {
    ZELVO_REQUIRE_XVFB();
    Open({{"window", "300x400"}});
    EXPECT_EQ(Screen::width(), 300);
    Bitmap image = Frame();
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 400);
    // A resize arrives as a window event, which the pump turns into the new size.
    SDL_SetWindowSize(Renderer::Current()->window()->sdlWindow(), 360, 480);
    for (int i = 0; i < 50 && Screen::width() != 360; ++i) {
        engine->Frame();
        SDL_Delay(10);
    }
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 480);
    image = Frame();
    EXPECT_EQ(image.width, 360);
    EXPECT_EQ(image.height, 480);
}

TEST_F(RenderPixels, QuitEventStopsTheEngine) {
    ZELVO_REQUIRE_XVFB();
    Open();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->Frame();
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace zelvo::engine
