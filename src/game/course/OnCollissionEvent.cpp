/*
 * Passes the object of each beginning solid contact to the inherited Fire, skipping contacts
 * without an object.
 */
#include "game/course/OnCollissionEvent.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"

namespace zelvo::game {

ZELVO_COMPONENT(OnCollissionEvent, TriggerEvent) {}

void OnCollissionEvent::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Fire(*collision.gameObject);
}

}  // namespace zelvo::game
