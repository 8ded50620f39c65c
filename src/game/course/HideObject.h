#pragma once
// Hides its own object HideTime seconds (game time) after each activation; OffObject hides it
// at once. The pickup animations at the ball end themselves this way.
#include "engine/core/Component.h"

namespace zelvo::game {

class HideObject : public engine::Component {
public:
    float HideTime = 2.0f;

    void OnEnable() override;
    void OffObject();
};

}  // namespace zelvo::game
