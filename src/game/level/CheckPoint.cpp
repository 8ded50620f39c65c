#include "game/level/CheckPoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(CheckPoint, engine::Component) {
    ZELVO_FIELDS(checkointIndex, SpawnPos, isCollected, rewardObject, collect);
}

void CheckPoint::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    LevelManager* lm = LevelManager::Existing();
    if (!lm) return;
    // isCollected once chose between two branches that did the same; one path is kept.
    lm->currentCheckpoint = checkointIndex;
    lm->currentCheckpointTransform = SpawnPos;
}

}  // namespace zelvo::game
