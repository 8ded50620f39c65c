#pragma once
// The solid-contact form of the trigger relay: each matching tag of an object whose contact
// begins fires the instant list and, ontriggerEnterDelay seconds later, the delayed list. The
// exit list is declared for the scenes and never invoked.
#include "game/course/TriggerEvent.h"

namespace zelvo::game {

class OnCollissionEvent : public TriggerEvent {
public:
    void OnTriggerEnter(engine::Collider* /*other*/) override {}
    void OnTriggerExit(engine::Collider* /*other*/) override {}
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace zelvo::game
