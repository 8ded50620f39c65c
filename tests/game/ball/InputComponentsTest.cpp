// The game's three small input components through the frame loop: the touch swipe reader
// that feeds the ball control, the pointer-event swipe tracker and the joystick face.
#include <gtest/gtest.h>

#include "BallWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ball/InputHandler.h"
#include "game/ball/InputManager.h"
#include "game/ball/JSInputHandler.h"

namespace zelvo::game::test {
namespace {

using engine::LogCapture;

TEST(InputHandler, ScalesTheFingersOffsetWithADeadZoneIntoTheBallControl) {
    BallWorld w;
    w.input->SetSwipeScale(0.0f);  // the touch axes stay 0: only the handler writes h and v
    w.engine.activeScene()->CreateObject("Input")->AddComponent<InputHandler>();
    auto frame = [&](const Vec2& at) {
        w.input->PointerMove(BallWorld::kFinger, at);
        w.Step();
        return Vec2(w.control->h, w.control->v);
    };
    w.input->PointerDown(BallWorld::kFinger, Vec2(100.0f, 100.0f));
    w.Step();  // began: the start

    struct Row {
        Vec2 at;
        Vec2 expected;
    };
    const Row rows[] = {
        {{150, 105}, {0.05f, 0.0f}},   // 50 px right; 5 px up is inside the dead zone
        {{2100, 130}, {1.0f, 0.03f}},  // clamped at 1000 px
        {{2100, 130}, {1.0f, 0.03f}},  // resting: values kept, the start moves here
        {{2090, 139}, {0.0f, 0.0f}},   // -10 px and 9 px from the new start
        {{2079, 151}, {-0.021f, 0.021f}}, {{119, 100}, {-1.0f, -0.03f}},  // 1981 px left is clamped
    };
    for (const Row& r : rows) {
        const Vec2 hv = frame(r.at);
        EXPECT_NEAR(hv.x, r.expected.x, 1e-6f) << r.at.x << ", " << r.at.y;
        EXPECT_NEAR(hv.y, r.expected.y, 1e-6f) << r.at.x << ", " << r.at.y;
    }
    EXPECT_NEAR(InputHandler::inputX, -1.0f, 1e-6f);

    w.input->PointerUp(BallWorld::kFinger, Vec2(119.0f, 100.0f));
    w.Step();
    EXPECT_EQ(InputHandler::inputX, 0.0f);
    EXPECT_EQ(InputHandler::inputY, 0.0f);
    EXPECT_EQ(InputHandler::inputZ, 0.0f);
    EXPECT_EQ(w.control->h, 0.0f);
    EXPECT_EQ(w.control->v, 0.0f);
}

TEST(InputManager, ReportsEachStepsPointerMovementWhileTouching) {
    engine::Engine engine;
    engine::Scene* scene = engine.CreateScene("swipe");
    auto* tracker = scene->CreateObject("Swipe")->AddComponent<InputManager>();
    LogCapture log;
    auto at = [](float x, float y) {
        engine::PointerEventData e;
        e.position = Vec2(x, y);
        return e;
    };
    auto step = [&] {
        engine.Frame(0.02f);
        return Vec2(tracker->horizontal, tracker->vertical);
    };

    tracker->OnDrag(at(500, 500));  // no touch yet
    EXPECT_EQ(step(), Vec2(0.0f));
    tracker->OnPointerDown(at(10, 10));
    EXPECT_EQ(step(), Vec2(0.0f));  // measured from the press
    tracker->OnDrag(at(60, 30));
    EXPECT_EQ(step(), Vec2(0.5f, 0.2f));
    EXPECT_EQ(log.Count("Speed = (50.00, 20.00)"), 1);
    EXPECT_EQ(step(), Vec2(0.0f));  // no movement since
    tracker->OnDrag(at(40, 30));
    EXPECT_EQ(step(), Vec2(-0.2f, 0.0f));
    tracker->OnPointerUp(at(40, 30));
    tracker->OnDrag(at(90, 90));
    EXPECT_EQ(step(), Vec2(0.0f));
    EXPECT_EQ(log.Count("Speed = (50.00, 20.00)"), 1);
}

TEST(JSInputHandler, CentresItsHandleAtStartAndMovesItOnRequest) {
    engine::Engine engine;
    engine::Scene* scene = engine.CreateScene("stick");
    engine::GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* knob = scene->CreateObject("Handle", canvas->transform());
    auto* rect = knob->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(Vec2(40.0f, 40.0f));
    auto* stick = scene->CreateObject("Stick", canvas->transform())->AddComponent<JSInputHandler>();
    stick->handle = rect;
    engine.Frame(0.02f);
    EXPECT_EQ(rect->GetAnchoredPosition(), Vec2(0.0f));
    stick->UpdateHandleTransform(30.0f, -20.0f);
    engine.Frame(0.02f);
    EXPECT_EQ(rect->GetAnchoredPosition(), Vec2(30.0f, -20.0f));

    LogCapture log;
    stick->handle = nullptr;
    stick->UpdateHandleTransform(1.0f, 1.0f);
    EXPECT_EQ(log.Count("JSInputHandler on /Canvas/Stick: handle is not set"), 1);
}

}  // namespace
}  // namespace zelvo::game::test
