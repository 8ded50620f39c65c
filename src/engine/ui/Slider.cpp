/*
 * Turns a pointer position along a track into a value and shows that value through the anchors of
 * the fill and handle. A press or drag becomes a fraction of the track, then a value that is
 * clamped, stored, drawn and announced, in that order. The layout pass redraws from the stored
 * value without announcing anything.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::engine {

namespace {
// Runs during static initialisation; the numbers must match the order of Slider::Direction.
const bool kEnumNames = [] {
    EnumNames::Register(
        typeid(Slider::Direction),
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    return true;
}();
}  // namespace

ZELVO_COMPONENT(Slider, Selectable) {
    ZELVO_FIELDS(minValue, maxValue);
    ZELVO_FIELD_AS("value", currentValue);
    ZELVO_FIELDS(wholeNumbers, direction, fillRect, handleRect, onValueChanged);
    ZELVO_OPS(SetValue);
}

float Slider::Clamp(float v) const {
    // std::clamp needs lo <= hi, so the bounds are sorted first; a slider running from 10 down to
    // 0 is allowed.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float clamped = Clamp(v);
    // Compared after clamping and rounding, so dragging past an end or within one whole-number
    // step notifies nobody.
    if (clamped == currentValue) return;
    currentValue = clamped;
    UpdateVisuals();
    onValueChanged.Invoke(currentValue);
}

void Slider::SetValueWithoutNotify(float v) {
    currentValue = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7 gives
    // (7 - 10) / (0 - 10) = 0.3.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((currentValue - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // Only the anchors along the slider's axis change. At t = 0.25 a reversed slider fills 0.75 to
    // 1 and puts the handle at 0.75.
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo = fill->anchorMin, hi = fill->anchorMax;
        lo[axis] = reverse ? 1.0f - t : 0.0f;
        hi[axis] = reverse ? 1.0f : t;
        if (lo != fill->anchorMin || hi != fill->anchorMax) fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo = handle->anchorMin, hi = handle->anchorMax;
        lo[axis] = hi[axis] = reverse ? 1.0f - t : t;
        if (lo != handle->anchorMin || hi != handle->anchorMax) handle->SetAnchors(lo, hi);
    }
}

void Slider::OnLayout(std::uint64_t stamp) {
    Selectable::OnLayout(stamp);
    UpdateVisuals();  // follows values written straight into the field
}

void Slider::SetFromPointer(const Vec2& screen) {
    // The fill's parent spans the track; without a fill, the slider's own rectangle does.
    const RectTransform* track = nullptr;
    if (RectTransform* fill = fillRect.Get()) {
        if (GameObject* p = fill->gameObject()->parentObject())
            track = p->GetComponent<RectTransform>();
    }
    // The fill's own rectangle is no use as the track, because it shrinks with the value.
    if (!track) track = gameObject()->GetComponent<RectTransform>();
    Vec2 local;
    if (!track || !track->ScreenToLocal(screen, local)) return;
    const UiRect r = track->rect();
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float size = vertical ? r.height : r.width;
    if (size <= 0.0f) return;
    // r.x and r.y are the low edges. With r.x = -100 and a width of 200, local.x = 50 gives 0.75,
    // or 0.25 when reversed.
    float t = ((vertical ? local.y - r.y : local.x - r.x)) / size;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reverse ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    // Checked on each drag event, so a slider switched off in mid-drag stops following the finger.
    if (IsInteractable()) SetFromPointer(eventData.position);
}

}  // namespace zelvo::engine
