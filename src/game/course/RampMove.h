#pragma once
// A platform that slides between two end points and carries the ball: it starts once its
// catcher has caught the ball, then runs left leg, pause, right leg, pause, ... The platform
// is a body driven by velocity and made kinematic while it pauses at an end; the caught ball
// gets a small carrying force along the left end's forward axis on every moving step.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Rigidbody;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class MakeChild;

class RampMove : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> RampPos;  // the moving platform
    engine::Ref<engine::Transform> LeftPos;
    engine::Ref<engine::Transform> RightPos;
    float speed = 0.0f;      // carrying force on the ball, and lerp factor of the legs
    float MoveSpeed = 0.0f;  // platform speed, m/s
    bool LeftChk = false;
    bool RightChk = false;
    float delay = 0.5f;  // remaining pause at an end, s
    bool hold = false;
    float dis = 0.0f;  // last distance to the end point
    engine::Ref<MakeChild> Ball;
    float BallSpeed = 0.0f;

    static constexpr float kArrival = 0.1f;  // m from an end point counts as there
    static constexpr float kLaterPause = 1.0f;

    void OnEnable() override;
    void FixedUpdate() override;

    void Left();
    void Right();
    void Hold();

private:
    // One step of a leg towards `end`; true on arrival.
    bool Leg(engine::Rigidbody& platform, const engine::Transform& end, float dt);
};

}  // namespace zelvo::game
