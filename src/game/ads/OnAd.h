#pragma once
// Switches its `AdObject` on whenever its own object becomes active.
#include "engine/core/Component.h"

namespace zelvo::engine {
class GameObject;
}

namespace zelvo::game {

class OnAd : public engine::Component {
public:
    engine::Ref<engine::GameObject> AdObject;
    void OnEnable() override;
};

}  // namespace zelvo::game
