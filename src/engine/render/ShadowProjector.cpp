/*
 * Keeps each enabled projector listed with the current renderer: enabling adds it, disabling
 * removes it, and without a current renderer both hooks do nothing.
 */
#include "engine/render/ShadowProjector.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace zelvo::engine {

ZELVO_COMPONENT(ShadowProjector, Component) {
    ZELVO_FIELDS(orthographicSize, farClipPlane, opacity, ignoreLayers);
}

void ShadowProjector::OnEnable() {
    if (Renderer* r = Renderer::Current()) r->shadowProjectors().Add(this);
}

void ShadowProjector::OnDisable() {
    if (Renderer* r = Renderer::Current()) r->shadowProjectors().Remove(this);
}

}  // namespace zelvo::engine
