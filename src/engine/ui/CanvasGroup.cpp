#include "engine/ui/CanvasGroup.h"

#include "engine/core/Reflection.h"

namespace zelvo::engine {

ZELVO_COMPONENT(CanvasGroup, Component) {
    r.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace zelvo::engine
