#include "game/bot/BotFinger.h"

#include <algorithm>

#include "engine/display/Screen.h"
#include "engine/input/InputSystem.h"

namespace zelvo::game {

using engine::Vec2;

void BotFinger::Area(Vec2& low, Vec2& high) {
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    low = {0.2f * w, 0.32f * h};
    high = {0.8f * w, 0.72f * h};
}

void BotFinger::Slide(engine::InputSystem& input, const Vec2& delta) {
    Vec2 low, high;
    Area(low, high);
    const float len = glm::length(delta);
    if (!down_) {
        // Down on the side the slide comes from, so the stroke can run across the area.
        const Vec2 centre = 0.5f * (low + high);
        const Vec2 half = 0.5f * (high - low);
        const Vec2 dir = len > 1e-3f ? delta / len : Vec2(0.0f, 1.0f);
        position_ = centre - Vec2(dir.x * half.x, dir.y * half.y) * 0.9f;
        input.PointerDown(kFingerId, position_);
        down_ = true;
        return;  // a touch reads no movement in the frame it goes down
    }
    if (len < 1e-3f) return;
    const Vec2 next = position_ + delta;
    if (next.x < low.x || next.x > high.x || next.y < low.y || next.y > high.y) {
        Lift(input);
        return;
    }
    position_ = next;
    input.PointerMove(kFingerId, position_);
}

void BotFinger::Lift(engine::InputSystem& input) {
    if (!down_) return;
    input.PointerUp(kFingerId, position_);
    down_ = false;
}

}  // namespace zelvo::game
