#pragma once
// A scale-in effect: the object grows to full size in 0.45 s and is removed after 5 s.
#include "engine/core/Component.h"

namespace zelvo::game {

class BallForceSc : public engine::Component {
public:
    static constexpr float kGrowSeconds = 0.45f;
    static constexpr float kLifeSeconds = 5.0f;

    void OnEnable() override;
};

}  // namespace zelvo::game
