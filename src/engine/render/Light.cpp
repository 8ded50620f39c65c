/*
 * Puts a light on the current renderer's list while it is enabled, and does nothing when there is
 * no renderer.
 */
#include "engine/render/Light.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Light, Component) { ZELVO_FIELDS(color, intensity); }

void Light::OnEnable() {
    if (Renderer* r = Renderer::Current()) r->lights().Add(this);
}

void Light::OnDisable() {
    if (Renderer* r = Renderer::Current()) r->lights().Remove(this);
}

}  // namespace zelvo::engine
