#pragma once
// A value between minValue and maxValue shown by a fill rectangle (its anchors span the
// filled part of the parent) and a handle; a finger sets it by pressing or dragging along it.
// Every change of the value notifies onValueChanged with the new value.
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace zelvo::engine {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float currentValue = 0.0f;  // scene field "value"; use value() / SetValue()
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    FloatEvent onValueChanged;

    float value() const { return currentValue; }
    // Clamps (and rounds for wholeNumbers); notifies when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnLayout(std::uint64_t stamp) override;
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void SetFromPointer(const Vec2& screen);
};

}  // namespace zelvo::engine
