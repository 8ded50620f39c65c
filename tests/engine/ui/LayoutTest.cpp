#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/core/Transform.h"
#include "engine/display/Screen.h"

namespace zelvo::engine::test {
namespace {

struct Placement {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
};
// Canvas units of the 1080x1920 reference layout.
const Placement kPlacements[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-100, 150}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}},
};

struct ScreenCase {
    const char* window;
    float match;
    // Expected screen rectangles (x0, y0, x1, y1; lower-left origin) of kPlacements and of
    // a corner box inside a stretched, inset panel.
    Vec4 expected[4];
    Vec4 nested;
};
const ScreenCase kScreens[] = {
    // Same aspect as the reference: half size.
    {"540x960",
     0.5f,
     {{220, 455, 320, 505}, {10, 895, 110, 945}, {25, 20, 515, 95}, {485, 5, 535, 55}},
     {470, 890, 520, 940}},
    // A taller phone with the width matched: one unit per pixel, more room vertically.
    {"1080x2400",
     0.0f,
     {{440, 1150, 640, 1250}, {20, 2270, 220, 2370}, {50, 40, 1030, 190}, {970, 10, 1070, 110}},
     {940, 2260, 1040, 2360}},
};

class LayoutAtScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutAtScreen, AnchorsPivotsAndStretchingPlaceRectsOnTheScreen) {
    const ScreenCase& sc = GetParam();
    Engine engine(UiConfig(sc.window));
    Scene* scene = engine.CreateScene("layout");
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = sc.match;
    auto make = [&](const Placement& p, GameObject* parent) {
        GameObject* g = scene->CreateObject(p.name, parent->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchorMin = p.anchorMin;
        rt->anchorMax = p.anchorMax;
        rt->pivot = p.pivot;
        rt->sizeDelta = p.size;
        rt->anchoredPosition = p.position;  // a plain field write, as scene data does
        return g;
    };
    std::vector<GameObject*> objects;
    for (const Placement& p : kPlacements) objects.push_back(make(p, canvas));
    GameObject* panel = make({"panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}}, canvas);
    GameObject* corner = make({"corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}}, panel);
    engine.Frame();

    for (std::size_t i = 0; i < objects.size(); ++i) {
        const UiRect r = ScreenRect(objects[i]);
        EXPECT_NEAR(r.xMin(), sc.expected[i].x, 0.01f) << kPlacements[i].name;
        EXPECT_NEAR(r.yMin(), sc.expected[i].y, 0.01f) << kPlacements[i].name;
        EXPECT_NEAR(r.xMax(), sc.expected[i].z, 0.01f) << kPlacements[i].name;
        EXPECT_NEAR(r.yMax(), sc.expected[i].w, 0.01f) << kPlacements[i].name;
    }
    const UiRect n = ScreenRect(corner);
    EXPECT_NEAR(n.xMin(), sc.nested.x, 0.01f);
    EXPECT_NEAR(n.yMin(), sc.nested.y, 0.01f);
    EXPECT_NEAR(n.xMax(), sc.nested.z, 0.01f);
    EXPECT_NEAR(n.yMax(), sc.nested.w, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAtScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             return std::string(info.param.match == 0 ? "Tall" : "Reference");
                         });

class Layout : public UiWorld {};

TEST_F(Layout, MovingTheTransformBecomesTheAnchoredPosition) {
    GameObject* item = Rect("item", nullptr, {0, 1}, {0, 1}, {0, 1}, {100, -100}, {50, 50});
    GameObject* target = Box("target", nullptr, {0, 0}, {10, 10});
    // Place the item where another widget is (world positions are screen pixels), as a pile
    // animation does before tweening the anchored position home.
    item->transform()->SetPosition(target->transform()->position());
    auto* rt = item->GetComponent<RectTransform>();
    // The canvas is half scale at 540x960: the centre lies 540 units right of, and 960 below,
    // the top-left anchor.
    EXPECT_NEAR(rt->GetAnchoredPosition().x, 540.0f, 0.01f);
    EXPECT_NEAR(rt->GetAnchoredPosition().y, -960.0f, 0.01f);
    engine.Frame();
    EXPECT_NEAR(item->transform()->position().x, 270.0f, 0.01f) << "the layout keeps the move";

    rt->SetAnchoredPosition({0, 0});
    EXPECT_NEAR(ScreenRect(item).xMin(), 0.0f, 0.01f);
    EXPECT_NEAR(ScreenRect(item).yMax(), 960.0f, 0.01f);
}

TEST_F(Layout, AResizedScreenKeepsAnchoredPositions) {
    GameObject* badge = Rect("badge", nullptr, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100});
    engine.Frame();
    EXPECT_NEAR(ScreenRect(badge).xMax(), 540.0f - 10.0f, 0.01f);
    Screen::SetSize(1080, 2400);  // as the window does on a resize
    engine.Frame();
    const float s = canvas->GetComponent<Canvas>()->scaleFactor();
    EXPECT_NEAR(ScreenRect(badge).xMax(), 1080.0f - 20.0f * s, 0.01f);
    EXPECT_NEAR(ScreenRect(badge).yMax(), 2400.0f - 20.0f * s, 0.01f);
    EXPECT_EQ(badge->GetComponent<RectTransform>()->GetAnchoredPosition(), Vec2(-20, -20));
}

// Expand fits the whole 1080x1920 reference into any window: a portrait layout keeps every
// place (and its gaps) in a landscape or square one, only smaller.
TEST(LayoutExpand, TheWholeReferenceFitsLandscapeSquareAndTallScreens) {
    struct Case {
        const char* window;
        float scale;
    };
    for (const Case& c : {Case{"960x540", 540.0f / 1920.0f}, Case{"700x700", 700.0f / 1920.0f},
                          Case{"1080x2400", 1.0f}, Case{"540x960", 0.5f}}) {
        SCOPED_TRACE(c.window);
        Engine engine(UiConfig(c.window));
        GameObject* g = engine.CreateScene("s")->CreateObject("Canvas");
        auto* canvas = g->AddComponent<Canvas>();
        canvas->screenMatchMode = ScreenMatchMode::Expand;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        const UiRect area = canvas->LocalRect();
        EXPECT_GE(area.width + 1e-3f, 1080.0f);
        EXPECT_GE(area.height + 1e-3f, 1920.0f);
    }
}

}  // namespace
}  // namespace zelvo::engine::test
