/*
 * Finds the widget's rectangle and multiplies colour, tint and inherited alpha into the colour its
 * quads use.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Graphic, Component) { ZELVO_FIELDS(color, raycastTarget); }

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
    // A tint set under an older stamp counts as white.
    Color c = color * TintFor(ctx.stamp());
    c.a *= ctx.alpha;
    return c;
}

}  // namespace zelvo::engine
