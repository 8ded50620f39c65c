/*
 * Exposes the group's three settings to the engine's reflection, nothing more.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Reflection.h"

namespace zelvo::engine {

ZELVO_COMPONENT(CanvasGroup, Component) { ZELVO_FIELDS(alpha, interactable, blocksRaycasts); }

}  // namespace zelvo::engine
