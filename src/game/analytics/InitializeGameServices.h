#pragma once
// Starts the game-services core once, at the first frame, with the environment name; the
// answer is awaited without blocking a frame, and a failure is ignored.
#include <string>

#include "engine/core/Component.h"

namespace zelvo::game {

class InitializeGameServices : public engine::Component {
public:
    std::string environment = "production";
    void Awake() override;
    void Start() override;
};

}  // namespace zelvo::game
