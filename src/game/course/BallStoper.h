#pragma once
// A slot of the piggy-bank drop: the ball that falls into it is stopped (its body made
// kinematic) and the piggy-bank manager pays the slot, ActiveCoinsReward(BoxID).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class GameObject;
}

namespace zelvo::game {

class BallStoper : public engine::Component {
public:
    // The piggy-bank manager's object; its operation is called by name, so a slot needs no
    // more of the manager than that one operation.
    engine::Ref<engine::GameObject> pingpog;
    int BoxID = 0;

    static constexpr const char* kPay = "ActiveCoinsReward";

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace zelvo::game
