#pragma once
// The autopilot's finger on the touch screen. It goes down, slides by the movement asked for
// each frame and, when the next slide would leave its area of the screen, lifts and goes
// down again on the far side, as a player's thumb does with repeated swipes. Events go into
// the input module like the mouse's or a script's, so the game reads them through its own
// touch axes.
#include "engine/math/Math.h"

namespace zelvo::engine {
class InputSystem;
}

namespace zelvo::game {

class BotFinger {
public:
    // Clear of the mouse (0), the window's fingers and the input scripts' ids.
    static constexpr int kFingerId = 2000000;

    // Slides by `delta` screen pixels this frame (lower-left origin, y up).
    void Slide(engine::InputSystem& input, const engine::Vec2& delta);
    void Lift(engine::InputSystem& input);
    bool down() const { return down_; }
    engine::Vec2 position() const { return position_; }

private:
    // The play area the finger keeps to: the middle of the screen, clear of the buttons at
    // the top and the bottom.
    static void Area(engine::Vec2& low, engine::Vec2& high);

    bool down_ = false;
    engine::Vec2 position_{0.0f};
};

}  // namespace zelvo::game
