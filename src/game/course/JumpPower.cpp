/*
 * Finds the Ball motor on an entering "Player" object and starts a coroutine that makes it jump.
 */
#include "game/course/JumpPower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/ball/Ball.h"

namespace zelvo::game {

ZELVO_COMPONENT(JumpPower, engine::Component) { ZELVO_FIELDS(b, jumpPower); }

void JumpPower::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    b = other->gameObject()->GetComponent<Ball>();
    if (b) StartCoroutine(DelayedJump(b));
}

// Takes the motor as an argument, so a later entry that overwrites b does not redirect this jump.
engine::Task JumpPower::DelayedJump(engine::Ref<Ball> motor) {
    co_await engine::WaitForSeconds(kJumpDelay);
    if (Ball* ball = motor.Get()) ball->Jump(jumpPower);
}

}  // namespace zelvo::game
