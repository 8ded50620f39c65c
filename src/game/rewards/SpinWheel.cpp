/*
 * Runs one spin as a coroutine and reports where the wheel stopped. The drawn duration fixes the
 * number of steps and the turn of each; after the last step the wheel's angle becomes a segment
 * number, which goes to the registered handlers. The setters refuse values that would break the
 * order of the times.
 */
#include "game/rewards/SpinWheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Random.h"
#include "game/frontend/SoundsManager.h"

namespace zelvo::game {

engine::Task SpinWheel::StartNewRun() {
    const float r = engine::Random::Range(minTime, maxTime);
    float remaining = r;
    float passed = 0.0f;
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->SpinWheelSoundPlay();
    // The counters move by one step per wait whatever the frame time, so a spin always turns
    // the same way for the same draw.
    while (true) {
        co_await engine::WaitForSeconds(kStep);
        remaining -= kStep;
        passed += kStep;
        // With r = 3 and timeToSlow = 1, the factor climbs to 1 while `passed` goes from 0 to 2,
        // then falls with `remaining` to 0. The second divisor is positive, since that branch
        // needs a `remaining`, and so an r, above timeToSlow.
        const float factor =
            remaining <= timeToSlow ? remaining / timeToSlow : passed / (r - timeToSlow);
        if (engine::GameObject* wheel = go.Get())
            wheel->transform()->Rotate(engine::Vec3(0.0f, 0.0f, speed * factor));
        if (remaining <= 0.0f) break;
    }
    const float z = go ? go->transform()->eulerAngles().z : 0.0f;
    const int segment = SegmentAt(z);
    // Copied: a handler may add or remove handlers.
    const std::vector<Callback> handlers = reward;
    for (const Callback& c : handlers) c.handler(segment);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->SpinWheelSound(false);
}

int SpinWheel::SegmentAt(float angleZ) const {
    // With 8 segments, 100 degrees gives 2.22, floored to 2, so segment 3.
    return static_cast<int>(std::floor(angleZ / 360.0f * static_cast<float>(numberOfRewards))) + 1;
}

void SpinWheel::AddCallback(const void* owner, Handler handler) {
    reward.push_back({owner, std::move(handler)});
}

void SpinWheel::RemoveCallback(const void* owner) {
    // Drops each handler registered under this owner, however many there are.
    std::erase_if(reward, [owner](const Callback& c) { return c.owner == owner; });
}

void SpinWheel::setWheel(engine::GameObject* wheel) { go = wheel; }

void SpinWheel::setMaxTime(float t) {
    if (t >= minTime) maxTime = t;
}

void SpinWheel::setMinTime(float t) {
    if (t <= maxTime) minTime = t;
}

void SpinWheel::setSlowingTime(float t) {
    if (t < maxTime - minTime) timeToSlow = t;
}

void SpinWheel::setOffset() {
    if (offSet == 0.0f) return;
    offSet = static_cast<float>((360 / numberOfRewards) / 2);
}

}  // namespace zelvo::game
