/*
 * Drives a platform between two end points by setting its velocity on each physics step, once the
 * catcher holds a ball. LeftChk and RightChk choose the leg, and Leg steers and reports arrival.
 * An arrival swaps the flags and sets hold, which stops both legs until delay has run down. The
 * ball's body is pushed along during each leg.
 */
#include "game/course/RampMove.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/course/MakeChild.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

using engine::Vec3;

ZELVO_COMPONENT(RampMove, engine::Component) {
    ZELVO_FIELDS(RampPos, LeftPos, RightPos, speed, MoveSpeed, LeftChk, RightChk, delay, hold, dis,
                 Ball, BallSpeed);
    ZELVO_OPS(Left, Right, Hold);
}

// Arms the left leg; with both flags false FixedUpdate would move nothing.
void RampMove::OnEnable() { LeftChk = true; }

// Steers the platform towards end and returns true once it is within kArrival, making it kinematic
// so that it stands still.
bool RampMove::Leg(engine::Rigidbody& platform, const engine::Transform& end, float dt) {
    const Vec3 p = platform.position();
    const Vec3 e = end.position();
    const Vec3 u = (e - p) * std::clamp(speed, 0.0f, 1.0f) / dt;
    const float size = engine::math::Magnitude(u);
    // Dividing by size leaves only the direction, so the pace is MoveSpeed at any distance: a gap
    // of 3 or 30 gives the same velocity. A speed of 0 or less makes u zero and stops the
    // platform.
    platform.SetVelocity(size <= 0.00001f ? Vec3(0.0f) : u / size * MoveSpeed);
    dis = engine::math::Magnitude(e - p);
    if (dis > kArrival) return false;
    platform.SetIsKinematic(true);
    return true;
}

void RampMove::FixedUpdate() {
    // Still until the catcher has caught the ball.
    const MakeChild* catcher = Ball.Get();
    if (!catcher || !catcher->Ball) return;
    engine::Rigidbody* platform = SceneData::Require(*this, RampPos, "RampPos");
    const engine::Transform* left = SceneData::Require(*this, LeftPos, "LeftPos");
    const engine::Transform* rightEnd = SceneData::Require(*this, RightPos, "RightPos");
    if (!platform || !left || !rightEnd) return;
    const float dt = engine::Time::fixedDeltaTime();
    engine::Rigidbody* ballBody = catcher->Rig.Get();

    if (LeftChk && !hold) {
        if (Leg(*platform, *left, dt)) {
            LeftChk = false;
            RightChk = true;
            hold = true;
        }
        if (ballBody) ballBody->AddForce(left->forward() * speed);
    }
    // An arrival above set hold, so the other leg waits for the pause.
    if (RightChk && !hold) {
        if (Leg(*platform, *rightEnd, dt)) {
            LeftChk = true;
            RightChk = false;
            hold = true;
        }
        if (ballBody) {
            // Both legs use the left point's forward axis; the minus sign reverses the push for
            // the way right.
            ballBody->AddForce(left->forward() * -speed);
            BallSpeed = engine::math::Magnitude(ballBody->velocity());
        }
        spdlog::debug("Speed Value {}", BallSpeed);
    }
    spdlog::debug("Speed Value {}", BallSpeed);

    if (hold) {
        // The countdown includes the arrival step: a delay of 1 s at 0.02 s a step lasts about 50
        // steps. The first pause uses the delay field's own value, later ones kLaterPause.
        delay -= dt;
        if (delay <= 0.0f) {
            hold = false;
            delay = kLaterPause;
            // Must be undone before the next leg, as a kinematic body does not move by its
            // velocity.
            platform->SetIsKinematic(false);
        }
    }
}

void RampMove::Left() {
    LeftChk = true;
    RightChk = false;
    hold = false;
}

void RampMove::Right() {
    LeftChk = false;
    RightChk = true;
    hold = false;
}

// Not a permanent stop: FixedUpdate releases the hold when the remaining delay has run out.
void RampMove::Hold() { hold = true; }

}  // namespace zelvo::game
