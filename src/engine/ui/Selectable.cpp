/*
 * Decides whether a widget accepts input and colours its target graphic to match. Pointer events
 * only set or clear pressed_; each layout pass works out interactability afresh from the flag and
 * the canvas groups above, then hands the resulting tint to the graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Selectable, Component) {
    ZELVO_FIELDS(interactable, targetGraphic, normalColor, pressedColor, disabledColor);
    ZELVO_OPS(SetInteractable);
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (GameObject* g = gameObject(); g; g = g->parentObject()) {
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            // A group that is itself disabled blocks nothing, whatever its flag says.
            if (group->enabled() && !group->interactable) return false;
        }
    }
    return true;
}

Graphic* Selectable::GetTargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnLayout(std::uint64_t stamp) {
    Graphic* g = GetTargetGraphic();
    if (!g || !enabled()) return;
    // Interactability is tested first, so a widget switched off in mid-press shows disabledColor
    // although pressed_ is still true.
    const Color tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
    g->SetTint(tint, stamp);
}

}  // namespace zelvo::engine
