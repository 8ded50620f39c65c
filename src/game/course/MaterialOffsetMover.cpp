/*
 * Takes the renderer's material once in Start and shifts its texture offset each frame in Update.
 */
#include "game/course/MaterialOffsetMover.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace zelvo::game {

ZELVO_COMPONENT(MaterialOffsetMover, engine::Component) { ZELVO_FIELDS(speed); }

void MaterialOffsetMover::Start() {
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) {
        material = renderer->material();
        return;
    }
    spdlog::error("Renderer component not found.");
}

void MaterialOffsetMover::Update() {
    if (!material) return;
    // Scaling by frame time keeps the scroll rate independent of the frame rate: 0.1 per second
    // over 0.02 s adds 0.002.
    material->SetTextureOffset(
        "_MainTex", material->GetTextureOffset("_MainTex") + speed * engine::Time::deltaTime());
}

}  // namespace zelvo::game
