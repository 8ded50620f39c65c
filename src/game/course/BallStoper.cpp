/*
 * Reacts to colliders tagged "Player" that have a rigidbody, freezing the body and then calling
 * the manager's operation by name with BoxID.
 */
#include "game/course/BallStoper.h"

#include <string>

#include "engine/core/ActionList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(BallStoper, engine::Component) { ZELVO_FIELDS(pingpog, BoxID); }

void BallStoper::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    engine::Rigidbody* body = other->attachedRigidbody();
    if (!body) return;
    // Done before the manager is looked up, so the ball stops even when the payout cannot be made.
    body->SetIsKinematic(true);
    engine::GameObject* manager = SceneData::Require(*this, pingpog, "pingpog");
    if (!manager) return;
    std::string why;
    if (!engine::ActionList::Call(manager, "", kPay, engine::OpArg(BoxID), &why))
        SceneData::Error(*this, "pingpog: " + why);
}

}  // namespace zelvo::game
