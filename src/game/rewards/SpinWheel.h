#pragma once
// The spin wheel's parameters and its timed spin: a plain object (not a component) that the
// wheel panel creates. A spin turns the wheel object about its own z axis, speeding up and
// then slowing to a stop after a random time, and hands the segment at rest (1 to 8) to the
// prize handlers.
#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class GameObject;
}

namespace zelvo::game {

class SpinWheel {
public:
    using Handler = std::function<void(int segment)>;

    float degrees = 45.0f;  // one segment: 360 / numberOfRewards
    int numberOfRewards = 8;
    float maxTime = 4.0f;  // in the spin's own time units (0.01 per step)
    float minTime = 2.0f;
    float timeToSlow = 1.0f;
    float offSet = 0.0f;
    float speed = 20.0f;  // degrees per step at full speed
    engine::Ref<engine::GameObject> go;

    // The spin; the caller hosts it (StartCoroutine) so it ends with its host.
    engine::Task StartNewRun();

    // Handlers are told apart by their owner.
    void AddCallback(const void* owner, Handler handler);
    void RemoveCallback(const void* owner);

    void setWheel(engine::GameObject* wheel);
    void setVelocity(float v) { speed = v; }
    void setMaxTime(float t);
    void setMinTime(float t);
    void setSlowingTime(float t);
    void setOffset();
    bool hasOffset() const { return offSet != 0.0f; }

    // The segment (1 based) that a wheel angle about z falls in; out of 1..8 for angles
    // outside [0, 360).
    int SegmentAt(float angleZ) const;

    static constexpr float kStep = 0.01f;

private:
    struct Callback {
        const void* owner;
        Handler handler;
    };
    std::vector<Callback> reward;
};

}  // namespace zelvo::game
