/*
 * Moves its object straight towards the target's current position on each update, without physics
 * forces, and then brings the optional body along.
 */
#include "game/course/ReachDestination.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace zelvo::game {

ZELVO_COMPONENT(ReachDestination, engine::Component) {
    ZELVO_FIELDS(destination, TargetObj, Dir, speed, rb);
    ZELVO_OPS(ChaseTarget);
}

void ReachDestination::Update() { ChaseTarget(); }

void ReachDestination::ChaseTarget() {
    const engine::Transform* target = TargetObj.Get();
    if (!target) return;
    engine::Transform* self = transform();
    const engine::Vec3 p = self->position();
    const engine::Vec3 to = target->position() - p;
    const float length = glm::length(to);
    // Below kStillDistance the direction becomes zero, which avoids dividing by a length of zero
    // and holds the object still.
    Dir = length > kStillDistance ? to / length : engine::Vec3(0.0f);
    // At speed 2 and a 0.02 s frame the step is 0.04 units; a negative speed gives no movement.
    const float s = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    self->SetPosition(p + Dir * s);
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetPosition(self->position());
        body->SetRotation(self->rotation());
    }
}

}  // namespace zelvo::game
