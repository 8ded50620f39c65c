/*
 * Filters colliders by tag, then fires one event list at once and a second through a delayed call
 * on entry, and a third on exit.
 */
#include "game/camera/OnTriggerCameraTeleportEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

namespace zelvo::game {

ZELVO_COMPONENT(OnTriggerCameraTeleportEffect, engine::Component) {
    ZELVO_FIELDS(tags, ontriggerEnterDelay, OnTriggerEnterEventInstant, OnTriggerEnterEvent,
                 OnTriggerExitEvent);
    ZELVO_OPS(FireEnterEvent);
}

bool OnTriggerCameraTeleportEffect::Matches(const engine::Collider* other) const {
    // An empty tags list matches nothing, so the trigger then stays silent.
    if (!other || !other->gameObject()) return false;
    const std::string& tag = other->gameObject()->tag;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void OnTriggerCameraTeleportEffect::OnTriggerEnter(engine::Collider* other) {
    if (!Matches(other)) return;
    OnTriggerEnterEventInstant.Invoke();
    // Leaving does not cancel this call: with a delay of 2 s and an exit after 1 s, the exit list
    // fires first.
    Invoke("FireEnterEvent", ontriggerEnterDelay);
}

void OnTriggerCameraTeleportEffect::OnTriggerExit(engine::Collider* other) {
    if (Matches(other)) OnTriggerExitEvent.Invoke();
}

void OnTriggerCameraTeleportEffect::FireEnterEvent() { OnTriggerEnterEvent.Invoke(); }

}  // namespace zelvo::game
