/*
 * Builds small canvases, lets the engine run a frame and inspects the quads left in the current
 * UiDrawList: their order, pixel rectangles, texture cuts, clips and colours. Boxes are given in
 * canvas units while expected values are screen pixels, at half scale. Tests on the fixture share
 * its engine and canvas; the font and sprite tests stand apart, and the sprite ones read the
 * pixels of the default atlas directly.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Text.h"

namespace zelvo::engine::test {
namespace {

// Works for plain rectangles and for quads sent by their corners. The sign of the shoelace sum
// depends on the winding and is dropped; a triangle's repeated corner makes an edge of zero
// length, which adds nothing.
float Area(const UiQuad& q) {
    if (!q.hasCorners) return (q.x1 - q.x0) * (q.y1 - q.y0);
    float a = 0.0f;  // shoelace over the four corners (a triangle repeats its first)
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = q.p[i], n = q.p[(i + 1) % 4];
        a += p.x * n.y - n.x * p.y;
    }
    return std::abs(a) * 0.5f;
}

class DrawList : public UiWorld {
protected:
    const UiDrawList& list() const { return UiDrawList::Current(); }
};

TEST_F(DrawList, ParentsDrawUnderChildrenInSiblingOrderAndCanvasesBySortingOrder) {
    GameObject* overlay = scene->CreateObject("Overlay");
    // Made first but drawn last: sorting order outranks creation order, so the blue box lands at
    // index 3, after everything on the fixture's canvas.
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    AddImage(Box("top", overlay, {0, 0}, {100, 100}), Color(0, 0, 1, 1));
    GameObject* panel = Box("panel", nullptr, {0, 0}, {400, 400});
    AddImage(panel, Color(1, 0, 0, 1));
    AddImage(Box("child", panel, {0, 0}, {100, 100}), Color(0, 1, 0, 1));
    AddImage(Box("sibling", nullptr, {0, 0}, {100, 100}), Color(1, 1, 0, 1));
    engine.Frame();
    ASSERT_EQ(list().quads.size(), 4u);
    EXPECT_EQ(list().quads[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(list().quads[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(list().quads[2].color, Color(1, 1, 0, 1));
    EXPECT_EQ(list().quads[3].color, Color(0, 0, 1, 1));
    // Screen pixels, top-left origin: 400 units = 200 px centred on (270, 480).
    const UiQuad& q = list().quads[0];
    EXPECT_EQ(Vec4(q.x0, q.y0, q.x1, q.y1), Vec4(170, 380, 370, 580));
    EXPECT_EQ(list().screenWidth, 540);
}

TEST_F(DrawList, FilledImagesShowTheirFillAmount) {
    GameObject* g = Box("bar", nullptr, {0, 0}, {400, 200});  // pixels 170..370 x 430..530
    Image* img = AddImage(g);
    img->sprite = "square";
    img->type = Image::Type::Filled;
    const Sprite* s = SpriteAtlas::Default().Find("square");
    ASSERT_NE(s, nullptr);
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vec4 box;  // expected x0, y0, x1, y1 (top-left pixels)
    };
    // The bar is 200x100 pixels, so a horizontal quarter is 50 wide: 170 to 220 from the left
    // (origin 0), 320 to 370 from the right (origin 1). Y grows downwards, so vertical origin 0,
    // the bottom, keeps 480 to 530.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {170, 430, 220, 530}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {320, 430, 370, 530}},
        {Image::FillMethod::Vertical, 0, 0.5f, {170, 480, 370, 530}},
        {Image::FillMethod::Vertical, 1, 0.5f, {170, 430, 370, 480}},
    };
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        engine.Frame();
        ASSERT_EQ(list().quads.size(), 1u);
        const UiQuad& q = list().quads[0];
        EXPECT_EQ(Vec4(q.x0, q.y0, q.x1, q.y1), c.box) << int(c.method) << "/" << c.origin;
        // The texture is cut as much as the rectangle.
        const float shown = c.method == Image::FillMethod::Horizontal
                                ? (q.u1 - q.u0) / (s->uv.z - s->uv.x)
                                : (q.v1 - q.v0) / (s->uv.w - s->uv.y);
        // Compares the quad's texture span with the sprite's whole span; an uncut texture would
        // squeeze the full picture into the visible part.
        EXPECT_NEAR(shown, c.amount, 1e-4f);
    }

    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 2;  // from the top, clockwise: a half covers the right side
    for (const float amount : {0.0f, 0.3f, 0.5f, 1.0f}) {
        img->SetFillAmount(amount);
        engine.Frame();
        float area = 0.0f;
        for (const UiQuad& q : list().quads) {
            EXPECT_TRUE(q.hasCorners);
            area += Area(q);
            if (amount == 0.5f) {
                EXPECT_GE(q.x0, 270.0f - 1e-3f) << "only right of the centre";
            }
        }
        // Area follows the amount at 0, 0.5 and 1 by symmetry, but not between them in a 2:1
        // rectangle: a sweep of 0.3 (108 degrees) covers a quarter, 5000, plus a triangle of about
        // 1625, not 6000. So 0.3 only has to draw something.
        if (amount != 0.3f) {
            EXPECT_NEAR(area, 200.0f * 100.0f * amount, 0.5f) << amount;
        } else {
            EXPECT_GT(area, 0.0f);
        }
    }
    // An amount above 1 is clamped when it is set, without waiting for a frame.
    img->SetFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount, 1.0f);
}

TEST_F(DrawList, MasksClipCanvasGroupsFadeAndInvisibleThingsDrawNothing) {
    GameObject* view = Box("view", nullptr, {0, 0}, {200, 200});  // pixels 220..320 x 430..530
    view->AddComponent<RectMask2D>();
    AddImage(Box("inside", view, {0, 0}, {100, 100}), Color(1, 0, 0, 1));
    AddImage(Box("outside", view, {0, 400}, {100, 100}), Color(0, 1, 0, 1));
    GameObject* faded = Box("faded", nullptr, {300, 0}, {100, 100});
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage(Box("dot", faded, {0, 0}, {50, 50}), Color(1, 1, 1, 0.8f));
    AddImage(Box("clear", nullptr, {0, 0}, {50, 50}), Color(1, 1, 1, 0));
    auto* video = Box("video", nullptr, {-300, 0}, {100, 100})->AddComponent<RawImage>();
    video->texture = std::make_shared<Bitmap>(4, 4);
    video->uvRect = Vec4(0.25f, 0.0f, 0.5f, 1.0f);
    engine.Frame();

    ASSERT_EQ(QuadsOfColor(Color(1, 0, 0, 1)).size(), 1u);
    const UiQuad inside = QuadsOfColor(Color(1, 0, 0, 1))[0];
    EXPECT_TRUE(inside.hasClip);
    // The quad carries the mask's rectangle, not its own: 200 units make 100 pixels around (270,
    // 480).
    EXPECT_EQ(Vec4(inside.cx0, inside.cy0, inside.cx1, inside.cy1), Vec4(220, 430, 320, 530));
    EXPECT_TRUE(QuadsOfColor(Color(0, 1, 0, 1)).empty()) << "wholly outside the mask";
    EXPECT_EQ(QuadsOfColor(Color(1, 1, 1, 0.4f)).size(), 1u) << "group alpha multiplies";
    // Five widgets could draw; the red box, the dot and the video remain. The video was made last,
    // so it is the last quad.
    EXPECT_EQ(list().quads.size(), 3u) << "a transparent image adds nothing";
    const UiQuad& v = list().quads.back();
    EXPECT_EQ(v.texture, video->texture);
    // uvRect holds x, y, width and height while the quad holds two corners, so the right edge is
    // 0.25 + 0.5 = 0.75.
    EXPECT_EQ(Vec4(v.u0, v.v0, v.u1, v.v1), Vec4(0.25f, 0.0f, 0.75f, 1.0f));
}

TEST_F(DrawList, RotatedWidgetsSendTheirCorners) {
    GameObject* g = Box("spin", nullptr, {0, 0}, {200, 100});
    AddImage(g);
    g->transform()->SetLocalEulerAngles({0, 0, 90});
    engine.Frame();
    ASSERT_EQ(list().quads.size(), 1u);
    const UiQuad& q = list().quads[0];
    // With corners set, x0 to y1 hold the box around the turned shape and p holds the shape
    // itself. The bounds and the area check one each.
    ASSERT_TRUE(q.hasCorners);
    // 100x50 px turned a quarter: 50 wide, 100 tall around the centre.
    EXPECT_NEAR(q.x1 - q.x0, 50.0f, 1e-3f);
    EXPECT_NEAR(q.y1 - q.y0, 100.0f, 1e-3f);
    EXPECT_NEAR(Area(q), 5000.0f, 1e-2f);
}

TEST(DrawListFonts, AMissingFontIsReportedOnceAndItsTextsDrawNothing) {
    EngineConfig c = UiConfig();
    c.options["font"] = "/nonexistent/font.ttf";
    // Made before the engine so that lines logged during its start are caught too. Two labels over
    // three frames give six chances to report, and one line is allowed.
    LogCapture log;
    Engine engine(c);
    Scene* scene = engine.CreateScene("t");
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 2; ++i) {
        GameObject* g = scene->CreateObject("label", canvas->transform());
        g->AddComponent<RectTransform>();
        g->AddComponent<Text>()->SetText("hello");
    }
    engine.RunFrames(3);
    EXPECT_TRUE(UiDrawList::Current().quads.empty());
    int reports = 0;
    for (const std::string& line : log.Lines())
        reports += line.find("/nonexistent/font.ttf") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST(DrawListSprites, TheAtlasHasTheGamesPicturesAndReportsUnknownNames) {
    // A picture registered after the atlas is in use is painted at once.
    SpriteAtlas::Register("test_late_disc", [](SpritePainter& p) {
        p.Fill([](const Vec2& q) { return SpritePainter::Circle(q, 0.8f); }, Color(1.0f));
    });
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    for (const char* name :
         {"circle", "ring", "rounded_rect", "coin", "skip", "star", "lock", "tick", "heart", "gear",
          "gift", "pause", "play", "arrow_left", "arrow_right", "test_late_disc"}) {
        const Sprite* s = atlas.Find(name);
        ASSERT_NE(s, nullptr) << name;
        // The middle of every picture is painted (none is blank).
        int painted = 0;
        // Samples every fourth pixel both ways over the whole sprite and counts those more than
        // half opaque. Each sample stands for 16 pixels, so over 20 hits mean roughly 330 painted
        // pixels.
        for (int y = s->y; y < s->y + s->height; y += 4)
            for (int x = s->x; x < s->x + s->width; x += 4)
                painted += atlas.bitmap()->Pixel(x, y)[3] > 128;
        EXPECT_GT(painted, 20) << name;
    }
    LogCapture log;
    Engine engine(UiConfig());
    GameObject* g = engine.CreateScene("t")->CreateObject("img");
    // No frame is run after this, so the unknown name has to be reported when it is set, not when
    // the image is drawn.
    g->AddComponent<Image>()->SetSprite("no_such_sprite");
    EXPECT_TRUE(log.Contains("no_such_sprite"));
}

}  // namespace
}  // namespace zelvo::engine::test

namespace zelvo::engine::test {
namespace {

// Filtering at a sprite's edge reads half a texel beyond it; what lies there must be clear or
// the sprite's own, or a neighbour's paint shows as a thin line around the picture.
TEST(DrawListSprites, NoSpriteEdgeReachesANeighboursPaint) {
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    Bitmap& b = *atlas.bitmap();
    for (const std::string& name : atlas.names()) {
        const Sprite* s = atlas.Find(name);
        // Whole-number division gives the atlas cell the sprite lies in. The check below skips
        // pixels of that cell, as paint there is the sprite's own, and pixels outside the bitmap,
        // which cannot be read.
        const int cellX = s->x / SpriteAtlas::kCell, cellY = s->y / SpriteAtlas::kCell;
        int bleeding = 0;
        auto check = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= b.width || y >= b.height) return;
            if (x / SpriteAtlas::kCell == cellX && y / SpriteAtlas::kCell == cellY) return;
            bleeding += b.Pixel(x, y)[3] > 0;
        };
        // Runs from -1 to width inclusive so that the rows above and below take in the four corner
        // pixels; the side columns then cover just the height, and no pixel is counted twice.
        for (int i = -1; i <= s->width; ++i) {
            check(s->x + i, s->y - 1);
            check(s->x + i, s->y + s->height);
        }
        for (int i = 0; i < s->height; ++i) {
            check(s->x - 1, s->y + i);
            check(s->x + s->width, s->y + i);
        }
        EXPECT_EQ(bleeding, 0) << name;
    }
}

}  // namespace
}  // namespace zelvo::engine::test
