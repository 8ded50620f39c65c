#pragma once
// A jump pad: 0.1 s after the ball enters its trigger volume the ball motor jumps with
// jumpPower, which is an upward impulse only if the ball is on the ground at that moment.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::game {

class Ball;

class JumpPower : public engine::Component {
public:
    engine::Ref<Ball> b;  // the ball motor found on entry
    float jumpPower = 0.0f;

    static constexpr float kJumpDelay = 0.1f;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Task DelayedJump(engine::Ref<Ball> motor);
};

}  // namespace zelvo::game
