#pragma once
// A drop zone: the ball entering it fails the level through the in-game UI.
#include "engine/core/Component.h"

namespace zelvo::game {

class CarDrop : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace zelvo::game
