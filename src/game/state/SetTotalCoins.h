#pragma once
// Shows the coin balance on a text each time its object becomes active (it does not follow
// later changes).
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace zelvo::game {

class SetTotalCoins : public engine::Component {
public:
    engine::Ref<engine::Text> coinsText;

    void OnEnable() override;
};

}  // namespace zelvo::game
