#pragma once
// The physical values of one ball form, on its model: when the model becomes active, the
// ball's body, the level manager's copies (the motor and the respawn re-apply the drags),
// the motor's power and prop breaking, the blob shadow and the ball's size take them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Rigidbody;
class ShadowProjector;
}  // namespace zelvo::engine

namespace zelvo::game {

class Ball;

class BallStats : public engine::Component {
public:
    engine::Ref<game::Ball> Ball;
    bool CanBreakProps = false;
    engine::Ref<engine::Rigidbody> BallRig;
    engine::Ref<engine::ShadowProjector> Projector;
    float BallSize = 0.7f;
    float BallMass = 35.0f;
    float AngularDrag = 0.1f;
    float Drag = 0.1f;
    float BallPower = 600.0f;
    float Pro_OrthoSize = 0.61f;

    void OnEnable() override;
};

}  // namespace zelvo::game
