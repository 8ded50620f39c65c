/*
 * Pays coins for a watched rewarded ad. Get_Coins requests the ad, covers the screen with the
 * level manager's overlay and, half a second later, waitAD_now shows the ad with Chk_Coins as its
 * reward callback.
 */
#include "game/rewards/FreeCoinsReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/LevelManager.h"
#include "game/rewards/CoinReward.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

ZELVO_COMPONENT(FreeCoinsReward, engine::Component) {
    ZELVO_FIELDS(CoinsRewardValue);
    ZELVO_OPS(Get_Coins, load_rew, waitAD_now, Chk_Coins, NotRewardAloatChk_Coins);
}

void FreeCoinsReward::ShowWait(bool on) {
    LevelManager* lm = LevelManager::Existing();
    // Without a level manager or an overlay set in it, the flow goes on with no cover.
    if (engine::GameObject* overlay = lm ? lm->Reward.Get() : nullptr) overlay->SetActive(on);
}

void FreeCoinsReward::Get_Coins() {
    load_rew();
    ShowWait(true);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    // Leaves the load requested above half a second before the ad is shown.
    Invoke("waitAD_now", 0.5f);
}

void FreeCoinsReward::load_rew() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->LoadRewarded_Ad();
}

void FreeCoinsReward::waitAD_now() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) {
        // The callback holds a Ref, not `this`: if the component is gone by then, Get gives null
        // and nothing is paid.
        ads->ShowRewardVideo([self = engine::Ref<FreeCoinsReward>(this)] {
            if (FreeCoinsReward* reward = self.Get()) reward->Chk_Coins();
        });
    }
    // Runs as soon as the show call returns, without waiting for the reward, and also when there
    // is no ads manager.
    ShowWait(false);
}

void FreeCoinsReward::Chk_Coins() {
    // The pile, and 2 s later the payment of whatever "reward" holds.
    CoinReward::Instance()->CountCoins(0);
    // With CoinsRewardValue 100, this adds 100 and the write below another 100, apart from the
    // "reward" amount CountCoins pays later.
    CoinsManager::Instance()->AddCoins(CoinsRewardValue);
    // Paid once more straight into the balance: the player gets twice the value at once.
    engine::PlayerPrefs::SetInt(PrefKeys::kCoins,
                                engine::PlayerPrefs::GetInt(PrefKeys::kCoins) + CoinsRewardValue);
    // The line above wrote the balance directly, past CoinsManager, so the shown total has to be
    // refreshed here.
    CoinsManager::Instance()->UpdateCoinsText();
}

void FreeCoinsReward::NotRewardAloatChk_Coins() { ShowWait(false); }

}  // namespace zelvo::game
