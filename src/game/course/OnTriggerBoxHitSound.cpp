/*
 * Invokes BoxTrigger whenever a collision with a "Player" object begins; no state is kept, so
 * every new hit fires it again.
 */
#include "game/course/OnTriggerBoxHitSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"

namespace zelvo::game {

ZELVO_COMPONENT(OnTriggerBoxHitSound, engine::Component) { ZELVO_FIELDS(BoxTrigger); }

void OnTriggerBoxHitSound::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) BoxTrigger.Invoke();
}

}  // namespace zelvo::game
