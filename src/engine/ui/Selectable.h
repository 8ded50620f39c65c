#pragma once
// Base of the widgets a finger operates (Button, Slider, Toggle): the interactable flag and
// the colour tint of its target graphic (normal, pressed, and a dimmed disabled state).
// A selectable under a canvas group whose interactable is false is not interactable either.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace zelvo::engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    bool isPressed() const { return pressed_; }
    Graphic* GetTargetGraphic() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnDisable() override { pressed_ = false; }

    // The UI module's layout pass: tint the target graphic for this pass, update visuals.
    virtual void OnLayout(std::uint64_t stamp);

protected:
    bool pressed_ = false;
};

}  // namespace zelvo::engine
