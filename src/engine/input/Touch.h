#pragma once
// One finger on the screen as the game reads it in a frame. Positions are screen pixels with
// the origin at the lower left, y up (the UI's world space).
#include "engine/math/Math.h"

namespace zelvo::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // movement since the previous frame
    Vec2 startPosition{0.0f};  // where the finger went down
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    // The finger went down on a raycast target of the UI: it steers nothing.
    bool onUi = false;
};

}  // namespace zelvo::engine
