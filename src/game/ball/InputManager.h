#pragma once
// A pointer-event swipe tracker: between pointer down and up it turns each physics step's
// movement of the pointer into `horizontal` and `vertical` (pixels / 100). Nothing in the
// game reads them; the drive step takes its axes from the touch controls.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace zelvo::game {

class InputManager : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    float horizontal = 0.0f;
    float vertical = 0.0f;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void FixedUpdate() override;

private:
    bool touching_ = false;
    engine::Vec2 start_{0.0f};
    engine::Vec2 current_{0.0f};
    engine::Vec2 previous_{0.0f};
};

}  // namespace zelvo::game
