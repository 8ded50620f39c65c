#pragma once
// A wheel-driven ball: steers its two wheels towards the swipe and gives them a motor torque
// of at most the class-wide inputZ, which nothing sets above 0, so it never drives.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class GameObject;
}

namespace zelvo::game {

class RollerBall : public engine::Component {
public:
    // The engine has no wheel collider: the wheels are objects, and the motor torque and
    // steer angle they were given are kept here.
    engine::Ref<engine::GameObject> ballWheel1;
    engine::Ref<engine::GameObject> ballWheel2;
    float motorTorque = 0.0f;
    float steerAngle = 0.0f;  // degrees, [0, 360)

    void Update() override;
};

}  // namespace zelvo::game
