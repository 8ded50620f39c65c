/*
 * Compares the tags of objects entering or leaving a trigger with a configured list and invokes
 * action lists on matches. Entering goes through Fire, which starts a Delayed coroutine for each
 * match; leaving invokes its list directly and does not cancel a delayed call that is still
 * waiting.
 */
#include "game/course/TriggerEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

namespace zelvo::game {

ZELVO_COMPONENT(TriggerEvent, engine::Component) {
    ZELVO_FIELDS(ontriggerEnterDelay, tags, OnTriggerEnterEvent, OnTriggerEnterEventInstant,
                 OnTriggerExitEvent);
}

void TriggerEvent::Fire(engine::GameObject& other) {
    for (const std::string& tag : tags) {
        if (!other.CompareTag(tag)) continue;
        OnTriggerEnterEventInstant.Invoke();
        // Each match has its own timer: with a delay of 2, entries at 0 s and 0.5 s give delayed
        // calls at about 2 s and 2.5 s.
        StartCoroutine(Delayed());
    }
}

engine::Task TriggerEvent::Delayed() {
    co_await engine::WaitForSeconds(ontriggerEnterDelay);
    OnTriggerEnterEvent.Invoke();
}

void TriggerEvent::OnTriggerEnter(engine::Collider* other) {
    if (other) Fire(*other->gameObject());
}

void TriggerEvent::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    for (const std::string& tag : tags) {
        if (other->gameObject()->CompareTag(tag)) OnTriggerExitEvent.Invoke();
    }
}

}  // namespace zelvo::game
