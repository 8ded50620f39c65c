#pragma once
// The visual ball's turn: it copies the physics ball's rotation, or, while a switch gate
// carries the ball (OffRotation), spins about its own x axis with an aim at the gate's top.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Transform;
}

namespace zelvo::game {

class BallRotation : public engine::Component {
public:
    engine::Ref<engine::Transform> RotaionCopyBall;
    bool OffRotation = false;  // spin mode
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> DummyPos;
    engine::Ref<engine::Transform> Parent;  // what spins
    float RotationSpeed = 200.0f;           // degrees per second

    void OnEnable() override;
    void Update() override;
    void ResetRotation();
};

}  // namespace zelvo::game
