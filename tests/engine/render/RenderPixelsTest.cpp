// Real frames under a private Xvfb: the fixture scene is drawn with the sky at the top, the
// lit box in the centre, the marker on the right, the line, the blob shadow, and the
// screenshot option writes the frame as a PNG.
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

#include "XvfbDisplay.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Skybox.h"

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
        ASSERT_EQ(engine->LoadBuildList(), "");
        ASSERT_EQ(engine->LoadSceneNow("pixels"), "");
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
    const float spec = std::pow(std::max(glm::dot(n, glm::normalize(toLight + v)), 0.0f), 40.0f) * 0.22f;
    const Vec3 lit = glm::min(albedo * (ambient + Vec3(diffuse)) + Vec3(spec), Vec3(1.0f));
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
        const std::string kept = (std::filesystem::temp_directory_path() / "zelvo_render_pixels.png").string();
        std::string error;
        if (Screenshot::SavePng(image, kept, error)) ADD_FAILURE() << "the frame is kept in " << kept;
    }
}

TEST_F(RenderPixels, ScreenshotOptionWritesThePngAtTheGivenTime) {
    ZELVO_REQUIRE_XVFB();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zelvo_shot_" + std::to_string(::getpid()) + ".png")).string();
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

TEST_F(RenderPixels, ResizedWindowRendersAtItsNewSize) {
    ZELVO_REQUIRE_XVFB();
    Open({{"window", "300x400"}});
    EXPECT_EQ(Renderer::Current()->screenWidth(), 300);
    const Bitmap image = Frame();
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 400);
}

}  // namespace
}  // namespace zelvo::engine
