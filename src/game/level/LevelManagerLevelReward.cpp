// The level manager's level reward: the reward lookup and the two reward offers
// of the complete panel bought with a rewarded video (the double reward and 500 coins).
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/level/LevelManager.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

int LevelManager::RewardEntry() const {
    const auto size = static_cast<int>(LevelsData.size());
    if (CurrentLevel >= 0 && CurrentLevel < size) return CurrentLevel;
    // A stored index past the courses plays a course drawn at random: that course's own
    // entry pays, so a random course is worth what it is worth in its first round.
    const bool beyondCourses = CurrentLevel >= static_cast<int>(_Levels.size());
    if (beyondCourses && playedCourse_ >= 0 && playedCourse_ < size) return playedCourse_;
    return -1;
}

int LevelManager::GetLevelReward() const {
    const int entry = RewardEntry();
    return entry >= 0 ? LevelsData[static_cast<std::size_t>(entry)].levelReward : kRewardBeyondList;
}

void LevelManager::SetLevelReward(int value) {
    const int entry = RewardEntry();
    if (entry >= 0) LevelsData[static_cast<std::size_t>(entry)].levelReward = value;
}

// ---- Double reward --------------------------------------------------------------------------

void LevelManager::Claim2X() {
    PlayClick();
    PlayRolling();
    load_rew();
    Show(Reward, "Reward", true);
    Invoke("show_X2", 0.5f);
}

void LevelManager::show_X2() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) {
        ads->ShowRewardVideo(RewardAction(&LevelManager::X2));
    }
    Show(Reward, "Reward", false);
}

void LevelManager::X2() {
    Show(Reward, "Reward", false);
    if (engine::GameObject* anim = coinsAnim.Get()) anim->SetActive(true);
    Set_CurrentLevel(_CurrentLevel() + 1);
    StartCoroutine(LoadLevel(0.2f));
}

// ---- 500 coins ------------------------------------------------------------------------------

void LevelManager::Get500Coins() {
    PlayClick();
    load_rew();
    Show(Reward, "Reward", true);
    Invoke("show_Get500", 6.0f);
}

void LevelManager::show_Get500() {
    // The wait overlay stays up until the reward comes: with no video it is the player's
    // close control that takes it away.
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) {
        ads->ShowRewardVideo(RewardAction(&LevelManager::Get500CoinsRV));
    }
}

void LevelManager::Get500CoinsRV() {
    Show(Reward, "Reward", false);
    CoinsManager::Instance()->AddCoinsCounter(kVideoCoins);
}

}  // namespace zelvo::game
