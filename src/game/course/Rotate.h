#pragma once
// Turns its object about the vertical at 100 degrees a second, by its Euler angles (local,
// so a spinner under a tilted housing turns about the housing's axis).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace zelvo::game {

class Rotate : public engine::Component {
public:
    engine::Vec3 angle{0.0f};  // current Euler angles, degrees

    static constexpr float kDegreesPerSecond = 100.0f;

    void Start() override;
    void Update() override;
};

}  // namespace zelvo::game
