/*
 * Records the "Player" object entering the trigger together with its rigid body; RampMove reads
 * both and stands still until Ball is set.
 */
#include "game/course/MakeChild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace zelvo::game {

ZELVO_COMPONENT(MakeChild, engine::Component) { ZELVO_FIELDS(Rig, Ball); }

void MakeChild::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    Ball = other->gameObject();
    Rig = other->attachedRigidbody();
}

}  // namespace zelvo::game
