#pragma once
// Turns its object about the vertical at 100 degrees a second, by its Euler angles (local,
// so a spinner under a tilted housing turns about the housing's axis). Far from the camera it
// sleeps (no update at all) and, woken, turns by the time it slept in one go.
#include "engine/core/Component.h"
#include "engine/core/DormantElement.h"
#include "engine/math/Math.h"

namespace zelvo::game {

class Rotate : public engine::Component, public engine::DormantElement {
public:
    engine::Vec3 angle{0.0f};  // current Euler angles, degrees

    static constexpr float kDegreesPerSecond = 100.0f;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    void Sleep() override;
    void Wake(const engine::DormantClocks& slept) override;

private:
    bool begun_ = false;  // Start has read the pose
};

}  // namespace zelvo::game
