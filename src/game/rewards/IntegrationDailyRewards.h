#pragma once
// The game's handler of the daily-rewards claim: while active it adds each claimed prize to
// "MY_REWARD_KEY" and flushes the store.
#include "engine/core/Component.h"

namespace zelvo::game {

class IntegrationDailyRewards : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnClaimPrize(int amount);
};

}  // namespace zelvo::game
