#pragma once
// Turns its object 90 degrees about its own vertical every frame (not scaled by time).
#include "engine/core/Component.h"

namespace zelvo::game {

class RotateObject : public engine::Component {
public:
    void Update() override;
};

}  // namespace zelvo::game
