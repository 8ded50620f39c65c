// Real frames of the gameplay scene under a private Xvfb at the portrait 540x960 window: the
// start screen, play on three different courses and the complete panel. Each frame must show
// a picture (not one flat colour), the ball where the camera looks, and its screen's widgets:
// the widget rectangles differ from the same frame drawn with that canvas hidden.
// The frames are kept as PNGs in the build folder (gameplay_screens/) to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GameplayWorld.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/ball/BallUserControl.h"
#include "game/state/PrefKeys.h"
#include "support/XvfbDisplay.h"

namespace zelvo::game::test {
namespace {

using engine::Bitmap;

constexpr float kFrame = 1.0f / 60.0f;

// A rectangle of the picture in screen pixels, top-left origin.
struct Box {
    int x0, y0, x1, y1;
};

float Luma(const Bitmap& b, int x, int y) {
    const std::uint8_t* p = &b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4];
    return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
}

// Spread of brightness over the whole picture: 0 for a flat colour.
float Spread(const Bitmap& b) {
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = 0; y < b.height; y += 3) {
        for (int x = 0; x < b.width; x += 3) {
            const double l = Luma(b, x, y);
            sum += l;
            sq += l * l;
            ++n;
        }
    }
    const double mean = sum / n;
    return static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)));
}

// Mean colour difference of two pictures inside a box (0..1 per channel).
float Difference(const Bitmap& a, const Bitmap& b, const Box& box) {
    double sum = 0;
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c) sum += std::abs(a.rgba[i + c] - b.rgba[i + c]) / 255.0;
            n += 3;
        }
    }
    return static_cast<float>(sum / n);
}

// Share of pixels in the box that are clearly red (the first shop ball).
float RedShare(const Bitmap& b, const Box& box) {
    int red = 0, n = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const std::uint8_t* p = &b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4];
            red += (p[0] > p[1] + 60 && p[0] > p[2] + 60) ? 1 : 0;
            ++n;
        }
    }
    return static_cast<float>(red) / n;
}

std::filesystem::path ShotDir() {
    // The game binary is <build>/src/app/zelvo-ball; the pictures go next to the build's tests.
    const auto dir =
        std::filesystem::path(ZELVO_GAME_BINARY).parent_path().parent_path().parent_path() /
        "gameplay_screens";
    std::filesystem::create_directories(dir);
    return dir;
}

class GameplayShots : public ::testing::Test {
protected:
    void Open(int level) {
        world = std::make_unique<GameplayWorld>(false);
        GameplayWorld::SetPref(PrefKeys::kCurrentLevel, level);
        ASSERT_FALSE(engine::Renderer::Current()->headless());
    }
    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world->engine.Frame(kFrame);
    }
    Bitmap Capture() {
        engine::Renderer* r = engine::Renderer::Current();
        r->RequestCapture();
        world->engine.Frame(kFrame);
        return r->lastCapture();
    }
    // The frame as it is, then the same frame (time stopped) with `canvas` hidden.
    std::pair<Bitmap, Bitmap> WithAndWithout(const std::string& canvas) {
        const float scale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
        Bitmap with = Capture();
        engine::GameObject* go = world->Find(canvas);
        EXPECT_NE(go, nullptr) << canvas;
        if (go) go->SetActive(false);
        Bitmap without = Capture();
        if (go) go->SetActive(true);
        engine::Time::SetTimeScale(scale);
        return {std::move(with), std::move(without)};
    }
    void Keep(const Bitmap& image, const std::string& name) {
        const std::string path = (ShotDir() / (name + ".png")).string();
        std::string error;
        EXPECT_TRUE(engine::Screenshot::SavePng(image, path, error)) << error;
    }
    // Not blank, and every box of the canvas shows its widgets.
    void CheckScreen(const std::string& name, const std::string& canvas,
                     const std::vector<Box>& widgets) {
        auto [with, without] = WithAndWithout(canvas);
        ASSERT_EQ(with.width, 540);
        ASSERT_EQ(with.height, 960);
        Keep(with, name);
        EXPECT_GT(Spread(with), 0.08f) << name << ": the frame is nearly one colour";
        for (const Box& box : widgets) {
            EXPECT_GT(Difference(with, without, box), 0.08f)
                << name << ": nothing of " << canvas << " in (" << box.x0 << ", " << box.y0 << ")-("
                << box.x1 << ", " << box.y1 << ")";
        }
    }

    std::unique_ptr<GameplayWorld> world;
};

// Boxes in 540x960 pixels: the canvases lay out 1080x1920 units at half scale.
const Box kPauseButton{25, 25, 90, 90};
const Box kLevelDots{70, 110, 470, 160};
const Box kPlayButton{140, 780, 400, 850};
const Box kBanner{120, 240, 420, 390};
const Box kCompleteCard{60, 300, 480, 660};
const Box kScreenCentre{255, 465, 285, 495};

TEST_F(GameplayShots, StartScreenShowsBannerPlayButtonAndHud) {
    ZELVO_REQUIRE_XVFB();
    Open(0);
    world->Visit();
    Advance(3.0f);
    CheckScreen("start", "/MainCanvas", {kPlayButton, kBanner});
    CheckScreen("start_hud", "/GameCanvas", {kPauseButton, kLevelDots});
    EXPECT_GT(RedShare(Capture(), kScreenCentre), 0.6f) << "the ball waits in the middle";
}

// Play on the first, a middle and the last course: the ball rolls in the middle of the view
// and the HUD is drawn over the course.
TEST_F(GameplayShots, PlayOnThreeCoursesShowsTheBallAndTheHud) {
    ZELVO_REQUIRE_XVFB();
    std::size_t courses = 0;
    {
        GameplayWorld probe;
        probe.Visit();
        courses = probe.lm()->_Levels.size();
    }
    if (courses < 3) GTEST_SKIP() << "fewer than three courses in assets/courses";
    const std::vector<int> levels = {0, static_cast<int>(courses / 2),
                                     static_cast<int>(courses) - 1};
    for (int level : levels) {
        SCOPED_TRACE("level index " + std::to_string(level));
        world.reset();
        Open(level);
        // One swipe and a second of rolling: early enough that no course has thrown the ball
        // off yet.
        world->Script(GameplayWorld::SwipeUp(2.8f));
        world->Visit();
        Advance(3.9f);
        ASSERT_TRUE(BallUserControl::Existing()->gameStart);
        const std::string number = std::to_string(level + 1);
        EXPECT_TRUE(world->Active("/Courses/Course" + std::string(level < 9 ? "0" : "") + number));
        CheckScreen("play_level_" + std::to_string(level + 1), "/GameCanvas",
                    {kPauseButton, kLevelDots});
        EXPECT_GT(RedShare(Capture(), kScreenCentre), 0.5f)
            << "the camera keeps the rolling ball in the middle";
    }
}

TEST_F(GameplayShots, CompletePanelIsDrawnOverTheCourse) {
    ZELVO_REQUIRE_XVFB();
    Open(0);
    world->Script(GameplayWorld::SwipeUp(2.8f));
    world->Visit();
    Advance(3.5f);
    world->lm()->InitComplete();
    Advance(0.5f);
    CheckScreen("complete", "/Panels", {kCompleteCard});
}

// Every other panel the player can reach, one after the other over the same course.
TEST_F(GameplayShots, PanelsAreDrawnOverPlay) {
    ZELVO_REQUIRE_XVFB();
    Open(0);
    world->Script(GameplayWorld::SwipeUp(2.8f));
    world->Visit();
    Advance(3.5f);
    const std::vector<std::pair<std::string, Box>> panels = {
        {"PausePanel", {70, 140, 470, 340}},  // title and buttons
        {"FailedPanel", {60, 200, 480, 760}},      {"SettingsPanel", {50, 200, 490, 760}},
        {"WelcomebackPanel", {80, 320, 460, 640}}, {"ChancePanel", {60, 300, 480, 660}},
        {"Reward", {100, 400, 440, 560}},
    };
    for (const auto& [name, box] : panels) {
        const std::string path = "/Panels/" + name;
        world->Find(path)->SetActive(true);
        Advance(0.4f);
        CheckScreen("panel_" + name, "/Panels", {box});
        world->Find(path)->SetActive(false);
    }
}

}  // namespace
}  // namespace zelvo::game::test
