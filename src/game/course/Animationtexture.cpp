/*
 * Adds speed times frame time to the offset, so the default -0.5 moves the texture by -1 in two
 * seconds at any frame rate.
 */
#include "game/course/Animationtexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace zelvo::game {

ZELVO_COMPONENT(Animationtexture, engine::Component) { ZELVO_FIELDS(Animationspeed, uvOffset); }

void Animationtexture::LateUpdate() {
    uvOffset += Animationspeed * engine::Time::deltaTime();
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    // An enabled renderer needs at least one material for front().
    if (renderer && renderer->enabled())
        renderer->materials().front()->SetTextureOffset("_MainTex", uvOffset);
}

}  // namespace zelvo::game
