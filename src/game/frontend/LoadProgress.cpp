/*
 * Drives a scene load whose activation is held back until the displayed value has reached 1. Run
 * starts the load, then once a frame rescales its progress, moves the displayed value toward it
 * and updates the label and bar. When Approximately accepts the value as 1, activation is allowed,
 * and a later pass finds the operation done and ends the task.
 */
#include "game/frontend/LoadProgress.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace zelvo::game {

// Returns the target itself once it is within reach, so the value neither overshoots nor stops
// just short. With a step of 0.25, 0.5 moves toward 1 as 0.75 and then exactly 1.
float LoadProgress::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

bool LoadProgress::Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The scale is never taken below 1, so for values between 0 and 1 the tolerance is a flat
    // 1e-6.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(scale, 1.0f), 8.0f * std::numeric_limits<float>::min());
}

std::string LoadProgress::Percent(float value) {
    // Whole numbers, halves away from zero.
    return std::to_string(std::lround(value * 100.0f)) + "%";
}

engine::Task LoadProgress::Run(Display d, std::string scene, bool logEnd) {
    *d.currentValue = 0.0f;
    *d.targetValue = 0.0f;
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(scene);
    op->allowSceneActivation = false;
    spdlog::info("Pro :{}", op->progress());
    while (true) {
        // The raw pointers in the display lead into the owner, which may be destroyed during the
        // frame wait, so this test has to come before they are used again.
        if (!d.owner) co_return;
        if (op->isDone()) {
            if (op->result().failed()) {
                spdlog::error("loading \"{}\" failed: {}", scene, op->result().message());
                if (d.onFailed) d.onFailed();
            } else if (logEnd) {
                spdlog::info("loading false");
            }
            co_return;
        }
        *d.targetValue = op->progress() / kHeldBackProgress;
        *d.currentValue =
            MoveTowards(*d.currentValue, *d.targetValue, *d.multiplier * engine::Time::deltaTime());
        if (engine::Text* label = d.label.Get()) label->SetText(Percent(*d.currentValue));
        if (engine::Slider* bar = d.bar.Get()) bar->SetValue(*d.currentValue * 100.0f);
        // A held-back load at 0.9 gives a target of 0.9 / 0.9 = 1. At 0.25 bars a second the value
        // needs about four seconds to get there, however fast the load was.
        if (Approximately(*d.currentValue, 1.0f)) op->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
}

}  // namespace zelvo::game
