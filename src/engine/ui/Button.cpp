/*
 * Registers the button for reflection and sends both pointer clicks and direct calls through
 * Press, so one check guards onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Button, Selectable) {
    ZELVO_FIELDS(onClick);
    ZELVO_OPS(Press);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace zelvo::engine
