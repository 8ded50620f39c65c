/*
 * Loads one scene from the fixtures and checks how its button, slider, toggle and text react to
 * taps, to calls from code and to fields written directly. A recorder in the scene notes the calls
 * bound in the scene data, which shows what ran and in what order. The draw list of the last frame
 * shows what the player would see. Paths, positions, colours and bound calls must match the scene
 * file.
 */
#include <gtest/gtest.h>

#include "UiProbes.h"
#include "UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/LoadAssert.h"

namespace zelvo::engine::test {
namespace {

using Calls = std::vector<std::string>;

// The engine takes its configuration when it is constructed, so the asset folder has to be set
// here and not in the fixture's body.
EngineConfig WidgetsConfig() {
    EngineConfig c = UiConfig();
    c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/ui";
    return c;
}

// The widgets scene at 540x960: the canvas is half scale.
class Widgets : public UiWorld {
protected:
    Widgets() : UiWorld(WidgetsConfig()) {
        // GoogleTest's fatal assertions cannot be used in a constructor, hence the EXPECT form.
        EXPECT_LOADED(engine.LoadSceneNow("widgets"));
        // The widgets live in the scene just loaded, not in the member `scene` that the base class
        // created.
        Scene* s = engine.activeScene();
        recorder = s->FindPath("/Recorder")->GetComponent<Recorder>();
        play = s->FindPath("/Canvas/Play")->GetComponent<Button>();
        slider = s->FindPath("/Canvas/Volume")->GetComponent<Slider>();
        toggle = s->FindPath("/Canvas/Music")->GetComponent<Toggle>();
        // Draws the scene once, so a test can read quads before it sends any input.
        engine.Frame();
    }
    Recorder* recorder;
    Button* play;
    Slider* slider;
    Toggle* toggle;
    const Vec2 playCentre{270, 680};
    // Byte values brought to the 0..1 range of the drawn colours: 0x40 is 64, and 64 / 255 is
    // about 0.251.
    const Color playColor{0x40 / 255.0f, 0xc0 / 255.0f, 0x60 / 255.0f, 1.0f};
};

TEST_F(Widgets, AButtonRunsItsSceneCallsThenItsListeners) {
    play->onClick.AddListener([this] { recorder->calls.push_back("listener"); });
    Tap(playCentre);
    // "Ping" and "Add 2" come from the scene file, and the listener added in code runs after them.
    EXPECT_EQ(recorder->calls, (Calls{"Ping", "Add 2", "listener"}));

    recorder->calls.clear();
    play->onClick.RemoveAllListeners();
    play->onClick.AddListener([this] { recorder->calls.push_back("replacement"); });
    // `Press` runs the handlers during the call, so no frame is needed before the check.
    EXPECT_TRUE(play->Press());
    EXPECT_EQ(recorder->calls, (Calls{"Ping", "Add 2", "replacement"}))
        << "removing the listeners keeps the calls bound in scene data";
}

TEST_F(Widgets, ANonInteractableButtonIgnoresTapsAndShowsDimmed) {
    play->interactable = false;
    Tap(playCentre);
    EXPECT_FALSE(play->Press());
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_TRUE(QuadsOfColor(playColor).empty());
    // Tints multiply the image's colour channel by channel, so the expected colour is that
    // product.
    EXPECT_FALSE(QuadsOfColor(playColor * play->disabledColor).empty()) << "drawn dimmed";

    play->interactable = true;
    // Only the press is sent, because the tint shows just while the finger is down. The release
    // below then completes the click, which is why the calls appear once at the end.
    Down(playCentre);
    EXPECT_FALSE(QuadsOfColor(playColor * play->pressedColor).empty()) << "pressed tint";
    Up(playCentre);
    EXPECT_FALSE(QuadsOfColor(playColor).empty());
    EXPECT_EQ(recorder->calls, (Calls{"Ping", "Add 2"}));
}

// `Press` obeys the object's active state and reports false, while invoking the event itself goes
// past that check.
TEST_F(Widgets, AButtonOnAnInactivePanelCannotBePressed) {
    play->gameObject()->SetActive(false);
    EXPECT_FALSE(play->Press());
    play->onClick.Invoke();  // firing the handlers directly ignores the button's state
    EXPECT_EQ(recorder->calls, (Calls{"Ping", "Add 2"}));
}

TEST_F(Widgets, ASliderClampsNotifiesAndMovesItsFill) {
    RectTransform* fill = slider->fillRect.Get();
    // The range is 0 to 100, so a value of 50 puts the fill's right anchor at 0.5.
    EXPECT_FLOAT_EQ(slider->value(), 50.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);

    slider->SetValue(150.0f);
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    // One notification makes two bound calls: `Record` has no argument in the scene and gets the
    // clamped 100, while `Add` keeps its own fixed 7.
    EXPECT_EQ(recorder->calls, (Calls{"Record " + std::to_string(100.0f), "Add 7"}))
        << "an entry without an argument receives the value";
    slider->SetValue(100.0f);
    EXPECT_EQ(recorder->calls.size(), 2u) << "no change, no notification";
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);

    // The track spans pixels 70..470: a quarter of the way is x = 170.
    recorder->calls.clear();
    // (170 - 70) / 400 = 0.25 of the track, which is 25 on the slider's range.
    Tap({170, 480});
    EXPECT_NEAR(slider->value(), 25.0f, 1e-3f);
    EXPECT_NEAR(fill->anchorMax.x, 0.25f, 1e-5f);

    slider->wholeNumbers = true;
    slider->SetValue(33.6f);
    EXPECT_FLOAT_EQ(slider->value(), 34.0f);

    // Writing the field skips `SetValue`, so the fill stays behind until a frame has run.
    slider->currentValue = 80.0f;  // written straight into the field
    engine.Frame();
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.8f) << "the fill follows at the next layout";
}

TEST_F(Widgets, AToggleFlipsOnTapAndHidesItsCheckWhenOff) {
    const Color check(0, 1, 0, 1);
    // The toggle starts switched on, with its check mark drawn in pure green.
    EXPECT_FALSE(QuadsOfColor(check).empty());
    Tap({270, 280});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(recorder->calls, (Calls{"Bool false"}));
    EXPECT_TRUE(QuadsOfColor(check).empty());
    Tap({270, 280});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(recorder->calls.back(), "Bool true");
}

TEST_F(Widgets, TextDrawsGlyphsCentredInItsRectangle) {
    auto* label = engine.activeScene()->FindPath("/Canvas/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "PLAY");
    const std::vector<UiQuad> glyphs = QuadsOfColor(Color(1.0f));
    ASSERT_EQ(glyphs.size(), 4u) << "one quad per letter in white";
    const std::vector<UiQuad> outline = QuadsOfColor(label->effectColor);
    EXPECT_EQ(outline.size(), 16u) << "four outline copies under the letters";
    // The limits start far out on the wrong side, so the first quad replaces all of them.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const UiQuad& q : glyphs) {
        x0 = std::min(x0, q.x0), x1 = std::max(x1, q.x1);
        y0 = std::min(y0, q.y0), y1 = std::max(y1, q.y1);
    }
    // Button rectangle in top-left pixels: x 170..370, y 230..330; 80 units = 40 px letters.
    EXPECT_NEAR((x0 + x1) * 0.5f, 270.0f, 3.0f);
    // Quads count y downwards from the top, unlike finger positions: the button's centre at 680
    // from below is 960 - 680 = 280 here.
    EXPECT_NEAR((y0 + y1) * 0.5f, 280.0f, 3.0f);
    EXPECT_NEAR(y1 - y0, 29.0f, 3.0f) << "capital height of a 40 px DejaVu Sans";

    label->SetText("PLAY AGAIN AND AGAIN");  // wider than the button: wraps onto lines
    engine.Frame();
    const std::vector<UiQuad> wrapped = QuadsOfColor(Color(1.0f));
    float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
    for (const UiQuad& q : wrapped) {
        top = std::min(top, q.y0), bottom = std::max(bottom, q.y1);
        left = std::min(left, q.x0), right = std::max(right, q.x1);
    }
    // A single line is about 29 pixels high, so more than 58 can only come from wrapping.
    EXPECT_GT(bottom - top, 2 * 29.0f) << "more than one line";
    // The wrapped text has to stay between the button's left and right edges, 170 and 370.
    EXPECT_GE(left, 170.0f);
    EXPECT_LE(right, 370.0f);
}

}  // namespace
}  // namespace zelvo::engine::test
