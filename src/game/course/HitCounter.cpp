/*
 * Flashes a material on ball contact: OnCollisionEnter checks the colours and starts Flash, which
 * runs two colour tweens through TweenTo.
 */
#include "game/course/HitCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(HitCounter, engine::Component) { ZELVO_FIELDS(colors, InnerGlow); }

void HitCounter::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (colors.size() < 2) {
        SceneData::Error(*this, "colors needs a resting and a flash colour");
        return;
    }
    StartCoroutine(Flash());
}

void HitCounter::TweenTo(const engine::Color& to, float seconds) {
    engine::MeshRenderer* glow = SceneData::Require(*this, InnerGlow, "InnerGlow");
    if (!glow) return;
    engine::MaterialPtr material = glow->material();
    // Both lambdas hold the material pointer by value, so the tween does not depend on this
    // component staying alive.
    engine::Tween::ColorTo([material] { return material->GetColor("_Color"); },
                           [material](const engine::Color& c) { material->SetColor("_Color", c); },
                           to, seconds);
}

engine::Task HitCounter::Flash() {
    // The flash colour is reached in 0.01 s, the return starts at 0.15 s and takes 0.2 s, so one
    // flash lasts about 0.35 s.
    TweenTo(colors[1], 0.01f);
    co_await engine::WaitForSeconds(0.15f);
    // Checked again because the public list may have shrunk during the wait.
    if (colors.size() >= 2) TweenTo(colors[0], 0.2f);
}

}  // namespace zelvo::game
