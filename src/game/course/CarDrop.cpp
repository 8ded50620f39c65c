/*
 * Passes each entry of a "Player" collider straight to LevelFailed and ignores others; it keeps no
 * record of earlier entries.
 */
#include "game/course/CarDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/level/UiManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(CarDrop, engine::Component) {}

void CarDrop::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    UiManager::Instance()->LevelFailed();
}

}  // namespace zelvo::game
