/*
 * Enables the plank's animator on the first "Player" collision and ignores later ones.
 */
#include "game/course/OnHitPhatta.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(OnHitPhatta, engine::Component) { ZELVO_FIELDS(OneTimeCheck, WoodAnim); }

void OnHitPhatta::OnCollisionEnter(const engine::Collision& collision) {
    if (OneTimeCheck || !collision.gameObject || !collision.gameObject->CompareTag("Player"))
        return;
    // Set before the lookup, so even with WoodAnim missing only the first hit gets this far.
    OneTimeCheck = true;
    if (engine::Animator* plank = SceneData::Require(*this, WoodAnim, "WoodAnim"))
        plank->SetEnabled(true);
}

}  // namespace zelvo::game
