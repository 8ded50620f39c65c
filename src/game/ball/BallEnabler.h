#pragma once
// A menu model picker: shows the ball of key selectedball among its Balls and hides the rest.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class GameObject;
}

namespace zelvo::game {

class BallEnabler : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Balls;

    void OnEnable() override;
};

}  // namespace zelvo::game
