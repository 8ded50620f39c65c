/*
 * Flips a switch from a tap or a script press, tells listeners about real changes, and shows the
 * state through the check graphic's tint at each layout.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Reflection.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Toggle, Selectable) {
    ZELVO_FIELD_AS("isOn", on);
    ZELVO_FIELDS(graphic, onValueChanged);
    ZELVO_OPS(SetIsOn);
}

void Toggle::SetIsOn(bool value) {
    if (value == on) return;
    // Stored before the call, so a listener that reads isOn() sees the new state.
    on = value;
    onValueChanged.Invoke(on);
}

bool Toggle::ScriptPress() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    SetIsOn(!isOn());
    return true;
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!on);
}

void Toggle::OnLayout(std::uint64_t stamp) {
    Selectable::OnLayout(stamp);
    if (Graphic* check = graphic.Get(); check && check != GetTargetGraphic())
        check->SetTint(Color(1.0f, 1.0f, 1.0f, on ? 1.0f : 0.0f), stamp);
}

}  // namespace zelvo::engine
