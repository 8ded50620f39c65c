/*
 * Each frame derives a steer angle and a torque from the class-wide swipe values, keeps both in
 * fields and turns whichever wheels are set.
 */
#include "game/ball/RollerBall.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/ball/InputHandler.h"

namespace zelvo::game {

ZELVO_COMPONENT(RollerBall, engine::Component) {
    ZELVO_FIELDS(ballWheel1, ballWheel2, motorTorque, steerAngle);
}

void RollerBall::Update() {
    // With x as the first argument the angle runs clockwise from straight up: (1, 0) gives 90,
    // (-1, 0) gives -90 and so 270.
    float steer = std::atan2(InputHandler::inputX, InputHandler::inputY) * 180.0f / 3.14159265f;
    if (steer < 0.0f) steer += 360.0f;
    const float torque = std::min(InputHandler::inputZ, 0.02f);
    spdlog::debug("i ={}", torque);
    motorTorque = torque;
    steerAngle = steer;
    // The wheels show the steer angle about their vertical.
    for (const auto* wheel : {&ballWheel1, &ballWheel2}) {
        if (engine::GameObject* go = wheel->Get())
            go->transform()->SetLocalEulerAngles(engine::Vec3(0.0f, steer, 0.0f));
    }
}

}  // namespace zelvo::game
