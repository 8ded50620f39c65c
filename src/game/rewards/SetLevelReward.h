#pragma once
// Shows the current level's reward each time its object is shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Text;
}

namespace zelvo::game {

class SetLevelReward : public engine::Component {
public:
    engine::Ref<engine::Text> coinsText;

    void OnEnable() override;
};

}  // namespace zelvo::game
