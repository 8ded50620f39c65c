/*
 * Turns the multiplier last passed to Action into a payout of the level reward. RewardButton
 * schedules the pop sound and the video request; Get_Coins freezes the animation and asks for the
 * video. The video's callback leads through Chk_Coins and a delay to RewardMultiply, which gives
 * the product to the level manager, the wallet and the label. Invoke finds its steps by name, so
 * renaming a method means changing the strings too.
 */
#include "game/rewards/RewardAnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/level/LevelManager.h"
#include "game/rewards/CoinReward.h"
#include "game/state/CoinsManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(RewardAnimationEvent, engine::Component) {
    ZELVO_FIELDS(Reward, RewardAnim, TextScal, a, t, LevelRewardText, levelCompleteBall,
                 levelcompleteBoxesPositions, X2Button, noThanks, popSound);
    ZELVO_OPS(Action, ResetTextScale, RewardButton, PlayCompleteAnim, PopSoundPlay, RVAdCall,
              Get_Coins, waitAD_now, load_rew, Chk_Coins, RVREwardMultiplier, RewardMultiply,
              LoadingScene, RewardNotAllowChk_Coins);
}

namespace {
// Without a level manager the beyond-the-list reward stands in, so the panel still has a number to
// multiply.
int LevelReward() {
    LevelManager* lm = LevelManager::Existing();
    return lm ? lm->GetLevelReward() : LevelManager::kRewardBeyondList;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}
}  // namespace

// With a level reward of 50, Action(3) shows 150 in `t` and 50 in LevelRewardText; `a` keeps the 3
// for the payout.
void RewardAnimationEvent::Action(int s) {
    a = s;
    if (engine::Text* text = t.Get()) text->SetText(std::to_string(s * LevelReward()));
    if (engine::Text* text = LevelRewardText.Get()) text->SetText(std::to_string(LevelReward()));
}

void RewardAnimationEvent::ResetTextScale() {
    for (const auto& item : TextScal) {
        if (engine::Transform* tr = item.Get()) engine::Tween::Scale(tr, 1.1f, 0.3f);
    }
}

void RewardAnimationEvent::RewardButton() {
    PlayCompleteAnim();
    // Both delays count from the same press: the pop comes at 0.2 s and the video request at 2 s.
    Invoke("PopSoundPlay", kPopDelay);
    Invoke("RVAdCall", kVideoDelay);
}

// Switches the ball's animator off rather than starting anything, so the ball stays in its current
// pose.
void RewardAnimationEvent::PlayCompleteAnim() {
    if (engine::Transform* ball = levelCompleteBall.Get()) {
        if (auto* anim = ball->gameObject()->GetComponent<engine::Animator>())
            anim->SetEnabled(false);
    }
}

void RewardAnimationEvent::PopSoundPlay() {
    if (engine::AudioSource* sound = popSound.Get()) sound->Play();
}

void RewardAnimationEvent::RVAdCall() { Get_Coins(); }

void RewardAnimationEvent::Get_Coins() {
    SetShown(Reward, true);
    // Frozen where it stands: `a` keeps the multiplier the needle showed last.
    if (engine::Animator* anim = RewardAnim.Get()) anim->SetEnabled(false);
    if (engine::AudioSource* sound = popSound.Get()) sound->Stop();
    waitAD_now();
}

void RewardAnimationEvent::waitAD_now() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) {
        // The callback holds a Ref instead of a bare pointer, because the panel may be gone by the
        // time the video ends; then nothing is paid.
        ads->ShowRewardVideo([self = engine::Ref<RewardAnimationEvent>(this)] {
            if (RewardAnimationEvent* panel = self.Get()) panel->Chk_Coins();
        });
    }
    // Runs as soon as the request returns, and also without an ads manager, so the overlay cannot
    // stay up for lack of a video.
    SetShown(Reward, false);
}

void RewardAnimationEvent::load_rew() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->LoadRewarded_Ad();
}

void RewardAnimationEvent::Chk_Coins() {
    SetShown(Reward, false);
    // A second callback inside the 1.5 s delay finds the payment already pending and does not
    // schedule another.
    if (!IsInvoking("RVREwardMultiplier")) Invoke("RVREwardMultiplier", kPayDelay);
}

void RewardAnimationEvent::RVREwardMultiplier() { RewardMultiply(); }

void RewardAnimationEvent::RewardMultiply() {
    // Taken before SetLevelReward replaces the factor it is built from. A reward of 50 with `a` at
    // 3 gives 150 for the level manager, the wallet and the label alike.
    const int coins = LevelReward() * a;
    if (LevelManager* lm = LevelManager::Existing()) lm->SetLevelReward(coins);
    CoinReward::Instance()->PlayCoinsAnimation();
    CoinsManager::Instance()->AddCoins(coins);
    if (engine::Text* text = LevelRewardText.Get()) text->SetText(std::to_string(coins));
}

void RewardAnimationEvent::LoadingScene() { engine::SceneManager::LoadScene(2); }

}  // namespace zelvo::game
