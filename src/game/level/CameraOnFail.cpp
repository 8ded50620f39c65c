/*
 * Relays the entry of a Player-tagged collider to the level manager's CameraOnFail; other
 * colliders, or a scene without a level manager, have no effect here.
 */
#include "game/level/CameraOnFail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(CameraOnFail, engine::Component) {}

void CameraOnFail::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (LevelManager* lm = LevelManager::Existing()) lm->CameraOnFail();
}

}  // namespace zelvo::game
