// The level manager's skip-level flow: a rewarded video pays a skip of the current course.
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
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
    // Rewarded video: when AdmobAdsManager::Instance exists (ads), ShowRewardVideo is asked
    // here with the reward callback Chk_Coins_skip and the not-rewarded callback
    // RewardNotAloat_Chk_Coins_skip. Without an ad manager the flow ends here.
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
