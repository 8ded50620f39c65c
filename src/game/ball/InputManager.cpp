/*
 * Turns pointer events into per-step axis values. The handlers only record positions and whether a
 * touch is on; the fixed step compares the latest position with the one it last used, so several
 * drags between two steps count as one movement.
 */
#include "game/ball/InputManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(InputManager, engine::Component) { ZELVO_FIELDS(horizontal, vertical); }

void InputManager::OnPointerDown(const engine::PointerEventData& eventData) {
    touching_ = true;
    start_ = eventData.position;
    current_ = eventData.position;
    // Measured from the press, so the first step does not report the jump from where the
    // last touch ended.
    previous_ = eventData.position;
}

void InputManager::OnDrag(const engine::PointerEventData& eventData) {
    current_ = eventData.position;
}

void InputManager::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    touching_ = false;
    start_ = engine::Vec2(0.0f);
    current_ = engine::Vec2(0.0f);
    previous_ = engine::Vec2(0.0f);
}

void InputManager::FixedUpdate() {
    // A move from x 300 to 350 gives horizontal 0.5 for one step; a step without movement puts
    // both axes back to zero.
    if (touching_ && current_ != previous_) {
        const engine::Vec2 change = current_ - previous_;
        horizontal = change.x / 100.0f;
        vertical = change.y / 100.0f;
        spdlog::info("Speed = ({:.2f}, {:.2f})", change.x, change.y);
        previous_ = current_;
    } else {
        horizontal = 0.0f;
        vertical = 0.0f;
    }
}

}  // namespace zelvo::game
