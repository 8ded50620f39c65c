/*
 * Drives taps and drags through a small canvas and checks which widget hears of them and in what
 * order. Two overlapping images with event-recording probes are the common ground: each test
 * presses, moves or releases at pixel positions and compares the recorded names with the expected
 * sequence. Later tests add a second canvas, a child without a handler, and scrolling lists whose
 * content position is checked in canvas units. Positions given to the pointer are pixels while
 * layout sizes are canvas units, twice as many at this screen size, so numbers must be converted
 * before they are compared.
 */
#include <gtest/gtest.h>

#include "UiProbes.h"
#include "UiWorld.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace zelvo::engine::test {
namespace {

using Events = std::vector<std::string>;

// At 540x960 the canvas is half scale: canvas units / 2 = pixels, centre (270, 480).
class Pointer : public UiWorld {
protected:
    // Front is created after Back under the same parent and is therefore drawn over it. Its centre
    // is (270 + 100 / 2, 480 + 100 / 2) = (320, 530), the point named overlap. Moving or resizing
    // either box shifts the pixel ranges that the tests below rely on.
    Pointer() {
        back = Box("Back", nullptr, {0, 0}, {600, 600});  // pixels 120..420 x 330..630
        AddImage(back);
        backProbe = back->AddComponent<PointerProbe>();
        front = Box("Front", nullptr, {100, 100}, {200, 200});  // pixels 270..370 x 480..580
        frontImage = AddImage(front);
        frontProbe = front->AddComponent<PointerProbe>();
    }
    GameObject* back;
    GameObject* front;
    Image* frontImage;
    PointerProbe* backProbe;
    PointerProbe* frontProbe;
    const Vec2 overlap{320, 530};
    // Inside Back but left of and below Front.
    const Vec2 backOnly{150, 350};
};

TEST_F(Pointer, TheTopmostWidgetUnderTheFingerGetsDownUpAndClick) {
    Tap(overlap);
    EXPECT_EQ(frontProbe->events, (Events{"down", "up", "click"}));
    EXPECT_TRUE(backProbe->events.empty()) << "a widget drawn under another gets nothing";
    Tap(backOnly);
    EXPECT_EQ(backProbe->events, (Events{"down", "up", "click"}));
}

TEST_F(Pointer, WidgetsThatDoNotCatchPointersLetThemThrough) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"raycastTarget off", [this] { frontImage->raycastTarget = false; }},
        {"graphic disabled", [this] { frontImage->SetEnabled(false); }},
        {"object inactive", [this] { front->SetActive(false); }},
        {"canvas group not blocking",
         [this] { front->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
    };
    // One change is active at a time. The undo restores all of the states whichever case ran, so
    // cases can be reordered, and a new case needs its own undo there.
    for (const Case& c : cases) {
        backProbe->events.clear();
        frontProbe->events.clear();
        c.change();
        Tap(overlap);
        EXPECT_EQ(backProbe->events, (Events{"down", "up", "click"})) << c.name;
        EXPECT_TRUE(frontProbe->events.empty()) << c.name;
        // Undo for the next case.
        frontImage->raycastTarget = true;
        frontImage->SetEnabled(true);
        front->SetActive(true);
        if (auto* g = front->GetComponent<CanvasGroup>()) Destroy(g);
        // The frame lets the destroyed group go before the next tap.
        engine.Frame();
    }
}

TEST_F(Pointer, ACanvasWithAHigherSortingOrderIsOnTop) {
    GameObject* overlay = scene->CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 10;
    GameObject* cover = Box("Cover", overlay, {0, 0}, {1080, 1920});
    // The cover is half transparent and still catches the pointer, so seeing a widget through
    // another does not make it reachable.
    AddImage(cover, Color(0, 0, 0, 0.5f));
    auto* coverProbe = cover->AddComponent<PointerProbe>();
    Tap(overlap);
    EXPECT_EQ(coverProbe->events, (Events{"down", "up", "click"}));
    EXPECT_TRUE(frontProbe->events.empty());
}

TEST_F(Pointer, AHitOnAChildGoesToTheNearestParentThatHandlesIt) {
    // The label covers pixels 295..345 x 505..555, so the tap hits it first and the events have to
    // climb to Front.
    GameObject* label = Box("Label", front, {0, 0}, {100, 100});
    AddImage(label);  // catches the pointer, handles nothing
    Tap(overlap);
    EXPECT_EQ(frontProbe->events, (Events{"down", "up", "click"}));
}

TEST_F(Pointer, ReleasingElsewhereGivesUpButNoClick) {
    Down(overlap);
    // The release point is far from the press, so the move there counts as a drag and puts "begin"
    // and "drag" ahead of "up". Back lies under the release but was never pressed, so it hears
    // nothing.
    Up(backOnly);
    EXPECT_EQ(frontProbe->events, (Events{"down", "begin", "drag", "up", "end"}))
        << "the widget pressed hears of the release, but it is no click";
    EXPECT_TRUE(backProbe->events.empty());
}

TEST_F(Pointer, MovingPastTheThresholdDragsTheWidgetItWentDownOn) {
    Down(overlap);
    MoveTo(overlap + Vec2(4, 0));  // below the threshold: still a tap
    MoveTo(overlap + Vec2(40, 0));
    MoveTo(overlap + Vec2(45, 10));
    Up(overlap + Vec2(45, 10));
    // A drag alone does not cancel the click: the release at (365, 540) is still within Front,
    // unlike in the test above. The list holds a single "drag" for both moves, while dragTotal
    // adds them up: (36, 0) and (5, 10) make (41, 10).
    EXPECT_EQ(frontProbe->events, (Events{"down", "begin", "drag", "up", "click", "end"}));
    EXPECT_EQ(frontProbe->dragTotal, Vec2(41, 10)) << "the move under the threshold is no drag";
}

TEST_F(Pointer, DraggingAListFromOneOfItsButtonsScrollsAndCancelsTheTap) {
    GameObject* view = Box("List", nullptr, {0, -400}, {600, 600});  // pixels 120..420 x 130..430
    AddImage(view);
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // Without inertia the content stops where the finger leaves it, so its position can be
    // compared exactly.
    scroll->inertia = false;
    // Anchored to the view's top edge and stretched across its width, with the pivot at the top. A
    // positive anchored y therefore means the list has been scrolled up by that many units.
    GameObject* content = Rect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    scroll->content = content->GetComponent<RectTransform>();
    GameObject* item = Rect("Item", content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
    AddImage(item);
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    engine.Frame();

    const Vec2 start(270, 400);  // on the first item
    Tap(start);
    EXPECT_EQ(clicks, 1) << "a plain tap on a list item clicks it";

    Down(start);
    EXPECT_TRUE(button->isPressed());
    // The button is under the finger, but the moves go to the list around it, which takes over the
    // press. The moves end 100 pixels above the start.
    for (int i = 1; i <= 5; ++i) MoveTo(start + Vec2(0, 20.0f * i));
    Up(start + Vec2(0, 100));
    EXPECT_EQ(clicks, 1) << "the drag took the press away from the button";
    EXPECT_FALSE(button->isPressed());
    EXPECT_NEAR(content->GetComponent<RectTransform>()->GetAnchoredPosition().y, 200.0f, 0.01f)
        << "100 pixels up = 200 canvas units";

    // The item now lies above the list's clip rectangle: it is neither drawn nor hit there.
    EXPECT_EQ(ScreenRect(item).yMin(), 430.0f);
    // This point is inside the item's rectangle but outside the clip, so the hit falls through to
    // Back. The next one is inside the view, where the item has left and only the view's own image
    // remains.
    EXPECT_EQ(ui->Raycast(Vec2(270, 460)), back->GetComponent<Image>());
    EXPECT_EQ(ui->Raycast(Vec2(270, 420)), view->GetComponent<Image>());
}

TEST_F(Pointer, ScrollIntoViewCentresAnItemAsFarAsTheListReaches) {
    GameObject* view = Box("List", nullptr, {0, -400}, {600, 600});  // pixels 130..430 high
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Rect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    scroll->content = content->GetComponent<RectTransform>();
    std::vector<GameObject*> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back(Rect("Item" + std::to_string(i), content, {0, 1}, {1, 1}, {0.5f, 1},
                             {0, -200.0f * static_cast<float>(i)}, {0, 200}));
    }
    engine.Frame();
    // The content goes to the item's middle minus half the view, kept within 0 and 2000 - 600 =
    // 1400. Item 4 gives 900 - 300 = 600, item 0 gives -200 and is held at 0, and item 9 gives
    // 1600 and is held at 1400.
    const struct {
        int item;
        float contentY;  // anchored position of the content afterwards
    } cases[] = {
        {5, 800.0f},   // item 5 (1000..1200 down the list) centred on the view's middle (300)
        {0, 0.0f},     // the top item: the list cannot move further down than its top
        {9, 1400.0f},  // the last: the bottom of the list meets the bottom of the view
        {4, 600.0f},
    };
    // Each case starts from where the last one left the list, so the result must not depend on the
    // earlier position. It is checked at once and again after a frame, in which the scroll view
    // could still move the content.
    for (const auto& c : cases) {
        scroll->ScrollIntoView(
            *items[static_cast<std::size_t>(c.item)]->GetComponent<RectTransform>());
        EXPECT_NEAR(content->GetComponent<RectTransform>()->GetAnchoredPosition().y, c.contentY,
                    0.01f)
            << "item " << c.item;
        engine.Frame();
        EXPECT_NEAR(content->GetComponent<RectTransform>()->GetAnchoredPosition().y, c.contentY,
                    0.01f)
            << "item " << c.item << ": the list stays where it was put";
    }
    EXPECT_EQ(content->GetComponent<RectTransform>()->GetAnchoredPosition().x, 0.0f)
        << "a vertical list does not move sideways";
}

}  // namespace
}  // namespace zelvo::engine::test
