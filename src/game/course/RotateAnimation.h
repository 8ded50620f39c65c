#pragma once
// Tumbles its object about its own axes by (15, 30, 45) degrees a second.
#include "engine/core/Component.h"

namespace zelvo::game {

class RotateAnimation : public engine::Component {
public:
    void Update() override;
};

}  // namespace zelvo::game
