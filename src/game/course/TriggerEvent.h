#pragma once
// A relay on a trigger volume: for each entry of `tags` that the entering object carries (a
// tag listed twice fires twice) it invokes the instant list at once and the delayed list
// ontriggerEnterDelay seconds later (after the instant one even at delay 0); each matching
// exit invokes the exit list. Course designers wire doors, lifts and lights to it.
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace zelvo::game {

class TriggerEvent : public engine::Component {
public:
    float ontriggerEnterDelay = 0.0f;
    std::vector<std::string> tags;
    engine::ActionList OnTriggerEnterEvent;
    engine::ActionList OnTriggerEnterEventInstant;
    engine::ActionList OnTriggerExitEvent;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    // The instant list now and the delayed list later, once per matching entry of `tags`.
    void Fire(engine::GameObject& other);

private:
    engine::Task Delayed();
};

}  // namespace zelvo::game
