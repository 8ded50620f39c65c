/*
 * Turns physics callbacks into counters that tests can read. Enters and exits also go through one
 * helper that records the other object's name in order, while stays, which may repeat every step,
 * only count.
 */
#include "PhysicsFixture.h"

#include "engine/core/Reflection.h"

namespace zelvo::engine::test {

ZELVO_COMPONENT(PhysicsProbe, Component) {}

void PhysicsProbe::Note(const std::string& line) {
    log.push_back(line);
    if (journal) journal->push_back(line);
}

void PhysicsProbe::OnTriggerEnter(Collider* other) {
    ++triggerEnter;
    Note("TriggerEnter:" + other->gameObject()->name);
    // The hook runs last, so one that destroys or deactivates objects finds this entry already
    // counted and logged.
    if (onTriggerEnter) onTriggerEnter(other);
}
void PhysicsProbe::OnTriggerStay(Collider*) { ++triggerStay; }
void PhysicsProbe::OnTriggerExit(Collider* other) {
    ++triggerExit;
    Note("TriggerExit:" + other->gameObject()->name);
}
void PhysicsProbe::OnCollisionEnter(const Collision& c) {
    ++collisionEnter;
    Note("CollisionEnter:" + c.gameObject->name);
    lastEnter = c;
    if (onCollisionEnter) onCollisionEnter(c);
}
void PhysicsProbe::OnCollisionStay(const Collision&) { ++collisionStay; }
void PhysicsProbe::OnCollisionExit(const Collision& c) {
    ++collisionExit;
    Note("CollisionExit:" + c.gameObject->name);
}

}  // namespace zelvo::engine::test
