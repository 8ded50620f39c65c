#pragma once
// A box's hit relay: when the ball ("Player") bumps into it, BoxTrigger is invoked once.
#include "engine/core/ActionList.h"
#include "engine/core/Component.h"

namespace zelvo::game {

class OnTriggerBoxHitSound : public engine::Component {
public:
    engine::ActionList BoxTrigger;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace zelvo::game
