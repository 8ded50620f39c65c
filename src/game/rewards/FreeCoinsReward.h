#pragma once
// The free-coins button: a rewarded video pays `CoinsRewardValue` twice at once, and the
// reward counter pays whatever "reward" holds 2 s later.
#include "engine/core/Component.h"

namespace zelvo::game {

class FreeCoinsReward : public engine::Component {
public:
    int CoinsRewardValue = 500;

    void Get_Coins();
    void load_rew();
    void waitAD_now();
    void Chk_Coins();
    void NotRewardAloatChk_Coins();

private:
    static void ShowWait(bool on);
};

}  // namespace zelvo::game
