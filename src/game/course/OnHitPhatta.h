#pragma once
// A plank that starts its animation (enables its animator) at the ball's first touch.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Animator;
}

namespace zelvo::game {

class OnHitPhatta : public engine::Component {
public:
    bool OneTimeCheck = false;  // the plank has been hit
    engine::Ref<engine::Animator> WoodAnim;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace zelvo::game
