#include "game/ball/InputHandler.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "game/ball/BallUserControl.h"

namespace zelvo::game {

ZELVO_COMPONENT(InputHandler, engine::Component) {}

namespace {

// Offset in pixels to [-1, 1]: nothing inside the dead zone, full scale at 1000 px.
float Scaled(float offset, float deadZone) {
    if (offset > -deadZone && offset < deadZone) offset = 0.0f;
    return engine::math::Clamp(offset, -1000.0f, 1000.0f) / 1000.0f;
}

}  // namespace

void InputHandler::Update() {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                start_ = touch.position;
                break;
            case engine::TouchPhase::Moved:
                inputX = Scaled(touch.position.x - start_.x, 20.0f);
                inputY = Scaled(touch.position.y - start_.y, 10.0f);
                break;
            case engine::TouchPhase::Stationary:
                start_ = touch.position;
                break;
            case engine::TouchPhase::Ended:
                inputX = 0.0f;
                inputY = 0.0f;
                inputZ = 0.0f;
                break;
            case engine::TouchPhase::Canceled:
                break;
        }
    }
    // The third-person kit's free-look rig would take inputX as well; this game has none.
    if (BallUserControl* control = BallUserControl::Existing()) {
        control->h = inputX;
        control->v = inputY;
    }
}

}  // namespace zelvo::game
