/*
 * Checks the path from finger movement to what game code reads: touches, swipe axes, the fire
 * button and UI events. Most tests load a small text script of timed gestures into the InputSystem
 * and run frames, sampling the static Input calls after each one. Fingers that start on a widget
 * are kept from steering unless the widget is on a touch pad. A final test covers the script
 * parser by itself, without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchPad.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace zelvo::engine::test {
namespace {

// What game code could read after one frame. The phase is that of the first touch, with Canceled
// as filler when there is none, so look at touches before trusting it.
struct Sample {
    float x, y, fire;
    int touches;
    TouchPhase phase;
};

// A 540x960 headless engine; scripts use top-left pixel positions.
class TouchAxes : public ::testing::Test {
protected:
    // The engine is built in the initializer list because window size and swipe scale are passed
    // in its configuration; a derived fixture changes the scale through this parameter.
    explicit TouchAxes(const std::string& swipeScale = "") : engine(Config(swipeScale)) {
        input = engine.GetModule<InputSystem>();
        scene = engine.CreateScene("input");
    }
    static EngineConfig Config(const std::string& swipeScale) {
        EngineConfig c;
        c.options["window"] = "540x960";
        // The option is left out when empty, so the built-in default scale applies.
        if (!swipeScale.empty()) c.options["swipe_scale"] = swipeScale;
        return c;
    }
    void Run(const std::string& script) {
        auto s = std::make_unique<ScriptedInput>();
        // A fatal check leaves Run before SetScript, so a script with a mistake never replaces the
        // current one.
        ASSERT_EQ(s->Parse(script), "");
        input->SetScript(std::move(s));
    }
    // Frames until the script has finished and the last touch is gone.
    std::vector<Sample> Samples(int maxFrames = 600) {
        std::vector<Sample> out;
        for (int i = 0; i < maxFrames; ++i) {
            engine.Frame();
            const int n = Input::touchCount();
            out.push_back({Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"),
                           Input::GetAxis("Fire1"), n,
                           n ? Input::GetTouch(0).phase : TouchPhase::Canceled});
            // The touch count matters as well, because an ended touch is still listed for a frame
            // after the finger lifts.
            if (input->script()->finished() && n == 0) break;
        }
        return out;
    }
    // A button over the lower quarter of the screen (pixels y 720..960 from the top).
    Button* AddBottomButton() {
        GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* g = scene->CreateObject("Button", canvas->transform());
        auto* rt = g->AddComponent<RectTransform>();
        // Anchors are fractions of the parent measured from the bottom, so 0 to 0.25 covers the
        // lowest 240 of 960 pixels. With a zero size delta the button fills exactly that area.
        rt->SetAnchors({0, 0}, {1, 0.25f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        g->AddComponent<Image>();
        return g->AddComponent<Button>();
    }
    // The member pointer selects which axis to scan, so one helper serves x, y and fire.
    static float MaxAbs(const std::vector<Sample>& s, float Sample::*axis) {
        float m = 0.0f;
        for (const Sample& v : s) m = std::max(m, std::abs(v.*axis));
        return m;
    }
    static float Sum(const std::vector<Sample>& s, float Sample::*axis) {
        float m = 0.0f;
        for (const Sample& v : s) m += v.*axis;
        return m;
    }

    // Declared before the two pointers, which are obtained from it in the constructor body.
    Engine engine;
    InputSystem* input;
    Scene* scene;
};

TEST_F(TouchAxes, ABriskSwipeReadsThreeToFiveAFrameAndASlowDragBelowOne) {
    // At 60 frames a second the swipe takes about 9 frames, near 33 pixels each; the slow drag
    // below spreads the same distance over about 90 frames, near 3.3 pixels each.
    Run("0.1 swipe 270 800 270 500 0.15\n");  // 300 px up in 0.15 s
    const std::vector<Sample> brisk = Samples();
    EXPECT_GE(MaxAbs(brisk, &Sample::y), 3.0f);
    EXPECT_LE(MaxAbs(brisk, &Sample::y), 5.0f);
    EXPECT_GT(Sum(brisk, &Sample::y), 0.0f) << "moving up the screen reads positive";
    // The sum depends on the distance alone, however the movement is divided among frames, so it
    // can be checked far more tightly than the peak.
    EXPECT_NEAR(Sum(brisk, &Sample::y), 300.0f * InputSystem::kDefaultSwipeScale, 1e-3f);
    EXPECT_EQ(MaxAbs(brisk, &Sample::x), 0.0f);

    Run("0.1 swipe 100 500 400 500 1.5\n");  // 300 px to the right in 1.5 s
    const std::vector<Sample> slow = Samples();
    EXPECT_LT(MaxAbs(slow, &Sample::x), 1.0f);
    EXPECT_GT(Sum(slow, &Sample::x), 0.0f) << "moving right reads positive";
}

class ScaledTouchAxes : public TouchAxes {
protected:
    // Passes the scale as text, the way an option would arrive.
    ScaledTouchAxes() : TouchAxes("0.24") {}
};

TEST_F(ScaledTouchAxes, TheSwipeScaleIsASetting) {
    Run("0 swipe 270 800 270 500 0.15\n");
    // 300 pixels at 0.24 add up to 72.
    EXPECT_NEAR(Sum(Samples(), &Sample::y), 300.0f * 0.24f, 1e-3f);
}

TEST_F(TouchAxes, AHeldFingerFiresAndGoesThroughThePhases) {
    Run("0.1 hold 270 500 0.5\n");
    const std::vector<Sample> s = Samples();
    std::vector<TouchPhase> phases;
    for (const Sample& v : s) {
        // Collapses runs of the same phase, so the many Stationary frames count once and just the
        // order is compared.
        if (v.touches && (phases.empty() || phases.back() != v.phase)) phases.push_back(v.phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                               TouchPhase::Ended}));
    const auto held =
        std::count_if(s.begin(), s.end(), [](const Sample& v) { return v.fire == 1.0f; });
    // One frame of slack allows for how the start and end times fall between frames.
    EXPECT_NEAR(held, 30, 1) << "half a second of frames";
    EXPECT_EQ(s.back().fire, 0.0f);
    EXPECT_EQ(s.back().touches, 0) << "an ended touch is gone the frame after";
}

TEST_F(TouchAxes, ButtonStateAndMouseButtonFollowTheFinger) {
    Run("0.05 hold 270 500 0.1\n");
    int downs = 0, ups = 0, mouseDowns = 0, mouseUps = 0;
    for (int i = 0; i < 30; ++i) {
        engine.Frame();
        // The calls return bools, so each sum is the number of frames in which the edge was
        // reported; exactly one is expected.
        downs += Input::GetButtonDown("Fire1");
        ups += Input::GetButtonUp("Fire1");
        mouseDowns += Input::GetMouseButtonDown(0);
        mouseUps += Input::GetMouseButtonUp(0);
        if (Input::GetButton("Fire1")) {
            // The script's y counts from the top and Input's from the bottom: 960 - 500 = 460.
            EXPECT_EQ(Input::mousePosition(), Vec2(270, 460));
        }
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(mouseDowns, 1);
    EXPECT_EQ(mouseUps, 1);
}

TEST_F(TouchAxes, AFingerDownAndUpWithinOneFrameStillBeginsAndEnds) {
    // These calls bypass the script, so positions are already in Input's lower-left coordinates.
    input->PointerDown(7, {100, 100});
    input->PointerMove(7, {120, 100});
    input->PointerUp(7, {130, 100});
    engine.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The first frame shows the finger where the move left it, at 120; the lift at 130 is held
    // back for the next frame.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(120, 100));
    engine.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Measured from the position reported a frame earlier: 130 - 120 = 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0));
    engine.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchAxes, AFingerThatGoesDownOnAButtonDoesNotSteer) {
    Button* button = AddBottomButton();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Where the finger goes down decides. It keeps belonging to the button after leaving it, so
    // neither axis nor fire reacts, even over the play area.
    Run("0.1 swipe 270 900 270 600 0.15\n");  // starts on the button, ends above it
    const std::vector<Sample> onButton = Samples();
    EXPECT_EQ(MaxAbs(onButton, &Sample::y), 0.0f);
    EXPECT_EQ(MaxAbs(onButton, &Sample::fire), 0.0f);
    EXPECT_EQ(clicks, 0) << "released off the button";

    // A second finger on the play area steers while the first rests on the button.
    Run("0.1 hold 270 900 0.5\n0.2 swipe 270 500 270 200 0.15\n");
    // The first finger rests from 0.1 s to 0.6 s, and the second starts and finishes its swipe
    // within that time.
    const std::vector<Sample> both = Samples();
    EXPECT_NEAR(Sum(both, &Sample::y), 300.0f * InputSystem::kDefaultSwipeScale, 1e-3f);
    EXPECT_EQ(clicks, 1) << "the resting finger was a (long) tap on the button";
}

// Records the pointer events of a full-screen swipe catcher.
class SwipeCatcher : public Component, public IPointerDownHandler, public IDragHandler {
public:
    int downs = 0;
    Vec2 dragged{0.0f};
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnDrag(const PointerEventData& e) override { dragged += e.delta; }
};
}  // namespace
// The macro stands outside the unnamed namespace, which is closed above and reopened below.
ZELVO_COMPONENT(SwipeCatcher, Component) {}
namespace {

TEST_F(TouchAxes, AWidgetOnATouchPadGetsItsEventsAndStillSteers) {
    Button* button = AddBottomButton();
    GameObject* canvas = button->gameObject()->parentObject();
    GameObject* pad = scene->CreateObject("Pad", canvas->transform());
    // Later siblings are drawn on top, so the first place puts the pad beneath the button although
    // it was created after it.
    pad->transform()->SetSiblingIndex(0);  // under the button
    auto* rt = pad->AddComponent<RectTransform>();
    // The pad stretches over the whole canvas, so a swipe starting anywhere off the button lands
    // on it.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    pad->AddComponent<Image>()->color = Color(0.0f);
    pad->AddComponent<TouchPad>();
    auto* catcher = pad->AddComponent<SwipeCatcher>();

    Run("0.1 swipe 270 500 270 200 0.15\n");
    const std::vector<Sample> s = Samples();
    EXPECT_NEAR(Sum(s, &Sample::y), 300.0f * InputSystem::kDefaultSwipeScale, 1e-3f);
    EXPECT_EQ(catcher->downs, 1);
    // The deltas add up to the full path, upward positive, in unscaled pixels.
    EXPECT_EQ(catcher->dragged, Vec2(0, 300));

    Run("0.1 swipe 270 900 270 600 0.15\n");  // on the button drawn over the pad
    // The topmost widget under the finger decides; the pad below does not turn steering back on.
    EXPECT_EQ(MaxAbs(Samples(), &Sample::y), 0.0f);
}

TEST_F(TouchAxes, UnknownAxesReadZeroAndAreReportedOnce) {
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
    int lines = 0;
    // Adds one for each log line that names the axis, so two reads of it must leave a single line.
    for (const std::string& l : log.Lines()) lines += l.find("\"Horizontal\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("\"Jump\""));
}

TEST_F(TouchAxes, ScriptPressesFireButtonsAndReportWhatTheyCannotPress) {
    Button* button = AddBottomButton();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    LogCapture log;
    Run("0.1 press /Canvas/Button\n"
        "0.2 press \"/Canvas/No Such\"\n");
    // 20 frames last about a third of a second, enough for both presses.
    engine.RunFrames(20);
    EXPECT_EQ(clicks, 1);
    // The line number is that of the failing press within the script, and the press before it has
    // still taken effect.
    EXPECT_TRUE(log.Contains("script:2: press: no active object \"/Canvas/No Such\""));

    button->interactable = false;
    Run("0 press /Canvas/Button\n");
    engine.RunFrames(3);
    // Still the one click from before: a scripted press respects the button's interactable state.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("script:1: press: button \"/Canvas/Button\" is not interactable"));
}

TEST_F(TouchAxes, ScriptPositionsScaleFromTheSizeTheyWereWrittenFor) {
    // The script was written for 1080x1920 and the window is half that, so 540, 1600 becomes 270,
    // 800 from the top, which is 160 from the bottom.
    Run("screen 1080 1920\n0 hold 540 1600 0.1\n");
    engine.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(270, 960 - 800)) << "lower-left origin, half size";
}

TEST(ScriptedInputParse, BadLinesAreRejectedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1.0 tap 10\n", "s.txt:1: expected \"TIME tap X Y\""},
        {"# fine\n\n1.0 tap 10 x\n", "s.txt:3: \"x\" is not a number (TIME tap X Y)"},
        {"-1 tap 1 1\n", "s.txt:1: expected a time in seconds (0 or more) first, got \"-1\""},
        {"1 swipe 0 0 1 1 0\n", "s.txt:1: a swipe needs a duration above 0"},
        {"1 hold 5 5\n", "s.txt:1: expected \"TIME hold X Y SECONDS\""},
        {"1 fly 1 2\n", "s.txt:1: unknown action \"fly\" (tap, swipe, hold, press, back, offline)"},
        {"1 offline maybe\n", "s.txt:1: expected \"TIME offline on\" or \"TIME offline off\""},
        {"1 press \"/Canvas/Open\n", "s.txt:1: unclosed quote"},
        {"1 offline maybe\n", "s.txt:1: expected \"TIME offline on\" or \"TIME offline off\""},
        {"screen 0 960\n", "s.txt:1: expected \"screen WIDTH HEIGHT\" with positive sizes"},
    };
    for (const Case& c : cases) {
        ScriptedInput s;
        EXPECT_EQ(s.Parse(std::string("0 tap 1 1\n") + c.text, "s.txt").empty(), false) << c.text;
        ScriptedInput t;
        EXPECT_EQ(t.Parse(c.text, "s.txt"), c.error);
        EXPECT_TRUE(t.actions().empty()) << "nothing of a bad script is kept";
    }
    ScriptedInput ok;
    EXPECT_EQ(ok.Parse("0.5 tap 1 2 # comment\n1 press \"/A B/C\"\n", "s.txt"), "");
    ASSERT_EQ(ok.actions().size(), 2u);
    // Quotes let a path contain a space and are not part of the stored target.
    EXPECT_EQ(ok.actions()[1].target, "/A B/C");
    // A file that cannot be opened is reported through the returned text, like a parse error.
    EXPECT_NE(ScriptedInput().LoadFile("/nonexistent/script.txt"), "");
}

}  // namespace
}  // namespace zelvo::engine::test
