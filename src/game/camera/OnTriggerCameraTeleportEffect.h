#pragma once
// A trigger volume that fires scene-bound event lists when a collider with one of `tags`
// enters (at once, and again after `ontriggerEnterDelay` seconds) or leaves it; courses use
// it to hide a camera jump behind an effect.
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"

namespace zelvo::game {

class OnTriggerCameraTeleportEffect : public engine::Component {
public:
    std::vector<std::string> tags;
    float ontriggerEnterDelay = 0.0f;
    engine::ActionList OnTriggerEnterEventInstant;
    engine::ActionList OnTriggerEnterEvent;
    engine::ActionList OnTriggerExitEvent;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    // Fires OnTriggerEnterEvent; scheduled by OnTriggerEnter.
    void FireEnterEvent();

private:
    bool Matches(const engine::Collider* other) const;
};

}  // namespace zelvo::game
