/*
 * Enabling starts a repeating call, and each call clones the template at the spawn transform,
 * switches the clone on and gives it one push along its own forward axis.
 */
#include "game/ball/BallThrower.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(BallThrower, engine::Component) {
    ZELVO_FIELDS(BallToThrow, SpawnPos, BallDummy, DelayThrow, Force);
    ZELVO_OPS(Throw);
}

// The repeat finds the method by this string, so a rename of Throw has to be made here too.
void BallThrower::OnEnable() { InvokeRepeating("Throw", kFirstThrow, DelayThrow); }

void BallThrower::Throw() {
    engine::GameObject* original = SceneData::Require(*this, BallToThrow, "BallToThrow");
    const engine::Transform* at = SceneData::Require(*this, SpawnPos, "SpawnPos");
    if (!original || !at) return;
    engine::GameObject* copy = engine::Instantiate(original, at->position(), at->rotation());
    copy->SetActive(true);  // the original may be a hidden template
    BallDummy = copy;
    if (auto* body = copy->GetComponent<engine::Rigidbody>())
        body->AddForce(copy->transform()->forward() * Force);
}

}  // namespace zelvo::game
