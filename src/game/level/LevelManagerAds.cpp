// The level manager's ad test operations (scene buttons) and the reward actions it hands the
// ad manager.
#include "game/ads/AdmobAdsManager.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

std::function<void()> LevelManager::RewardAction(void (LevelManager::*op)()) {
    // The action may come after a reload: it then finds no level manager and does nothing.
    return [self = engine::Ref<LevelManager>(this), op] {
        if (LevelManager* lm = self.Get()) (lm->*op)();
    };
}

void LevelManager::loadRewardTest() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->LoadRewarded_Ad();
}

void LevelManager::ShowRewardTest() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) {
        ads->ShowRewardVideo(RewardAction(&LevelManager::reward));
    }
}

void LevelManager::loadInterTest() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->LoadInterstitial();
}

void LevelManager::ShowInterTest() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->ShowInterstitial();
}

void LevelManager::Reward_Active(bool active) { Show(Reward, "Reward", active); }

}  // namespace zelvo::game
