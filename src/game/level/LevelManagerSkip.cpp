// The level manager's skip-level flow: a rewarded video pays a skip of the current course.
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ball/BallUserControl.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

// ---- Skip-level flow ------------------------------------------------------------------------

void LevelManager::SkipLevel(int /*ignored*/) {
    Show(skiplvlAD, "skiplvlAD", true);
    SetStopBall();
    PlayClick();
    if (BallUserControl* control = BallUserControl::Existing()) {
        if (auto* sound = control->rollingSound.Get()) sound->Play();
    }
    Get_Coins();
}

void LevelManager::Get_Coins() {
    Show(skiplvlAD, "skiplvlAD", false);
    waitAD_now_skip();
}

void LevelManager::waitAD_now_skip() {
    SetMoveBall();
    // The ad manager takes the reward action only; its not-rewarded action stays empty, so
    // RewardNotAloat_Chk_Coins_skip never runs and an early close leaves the ball free.
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) {
        ads->ShowRewardVideo(RewardAction(&LevelManager::Chk_Coins_skip));
    }
}

void LevelManager::Chk_Coins_skip() {
    Show(Reward, "Reward", false);
    SkipLevelReward();
}

void LevelManager::RewardNotAloat_Chk_Coins_skip() { SetStopBall(); }

void LevelManager::SkipLevelReward() {
    Show(skiplvlAD, "skiplvlAD", false);
    Invoke("GiveReward", 2.0f);
}

void LevelManager::GiveReward() {
    PlayerPrefs::SetInt(PrefKeys::kSkip, 1);
    PlayerPrefs::Save();
    StartCoroutine(LoadLevel(0.5f));
}

}  // namespace zelvo::game
