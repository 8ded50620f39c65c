/*
 * Runs the ball-drop game from release to payout and on to the breaking of the pig. OnStart frees
 * the ball, and ActiveCoinsReward takes its landing and starts three things side by side: the coin
 * payment, the bar's growth and NextBallReset, which picks the buttons for the next turn. They
 * share OneTimeCheck (one payment per drop), DropReward (drops left) and PercentageCompleted (bar
 * full). A full bar leads through OnClickRewardDropHitVideo and HitHammer to HitHammerReward,
 * which pays the pig's coins and loads the next level.
 */
#include "game/rewards/PingpogManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

ZELVO_COMPONENT(PingpogManager, engine::Component) {
    ZELVO_FIELDS(MovingObject, Hammer, PigAnim, Ball_Rigit, FillBar, IncreaseCoinsText,
                 PercentageText, Coins, OneTimeCheck, PercentageCompleted, FillAmount, DropReward,
                 LoadingScreen, NothanksButton, BreakableBtn, TabToBreakBtn, DropBtn, Pigobj,
                 BreakablePig, PigPlatform, GamePlatForm, RewardPanel, CrossBtn, audio,
                 HammerMoveSound, BreakPigSound);
    ZELVO_OPS(OnStart, ActiveCoinsReward, IncreaseReward, AddCoins, OnClickRewardThreeTimeDropVideo,
              ThreeTimeReward, OnClickRewardDropHitVideo, HitHammer, OnClickHitHammer,
              OnClickLoadNextLevel);
}

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}
void SetOn(const engine::Ref<engine::Animator>& animator, bool on) {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(on);
}
}  // namespace

int PingpogManager::DropBallTotalPercent() {
    return PlayerPrefs::GetInt(PrefKeys::kDropBallTotalPercent, 0);
}
void PingpogManager::SetDropBallTotalPercent(int value) {
    PlayerPrefs::SetInt(PrefKeys::kDropBallTotalPercent, value);
}
int PingpogManager::Totalcoins() { return PlayerPrefs::GetInt(PrefKeys::kCoins, 0); }
void PingpogManager::SetTotalcoins(int value) { PlayerPrefs::SetInt(PrefKeys::kCoins, value); }

int PingpogManager::SlotPayout(int index) {
    static constexpr int kPayouts[] = {10, 50, 100, 50, 10};
    // The middle slot, index 2, pays 100; an index outside 0 to 4 pays nothing.
    return index >= 0 && index < 5 ? kPayouts[index] : 0;
}

// ---- Opening and the drop -------------------------------------------------------------------

void PingpogManager::OnEnable() {
    // A bar filled in an earlier opening starts over here. Until then the key stays at 100, so the
    // full bar remains visible while the pig is broken.
    if (DropBallTotalPercent() == kFull) SetDropBallTotalPercent(0);
    SetShown(PigPlatform, false);
    SetOn(Hammer, false);
    SetOn(PigAnim, false);
    SetShown(DropBtn, true);
    ShowFill(0.01f);
    OneTimeCheck = true;
    DropReward = 1;
}

void PingpogManager::ShowFill(float seconds) {
    const int percent = DropBallTotalPercent();
    SetImageFillAmount(static_cast<float>(percent) / 100.0f, seconds);
    if (engine::Text* text = PercentageText.Get()) text->SetText(std::to_string(percent));
}

void PingpogManager::SetImageFillAmount(float Amount, float delay) {
    if (engine::Image* bar = SceneData::Require(*this, FillBar, "FillBar"))
        engine::Tween::FillAmount(bar, Amount, delay);
}

void PingpogManager::OnStart() {
    SetShown(DropBtn, false);
    // The carrier stops before the ball is released, so the ball drops from where it hangs at the
    // tap.
    SetOn(MovingObject, false);
    if (engine::Rigidbody* ball = SceneData::Require(*this, Ball_Rigit, "Ball_Rigit")) {
        ball->SetIsKinematic(false);
        StartCoroutine(Unstick());
    }
}

engine::Task PingpogManager::Unstick() {
    // A ball that comes to rest on the top of a peg would never reach a slot and the game
    // would wait for ever: after half a second at rest it is nudged off.
    float still = 0.0f;
    float side = 1.0f;
    // A landing clears OneTimeCheck and so ends the watch; a ball made kinematic again ends it
    // too.
    while (OneTimeCheck) {
        co_await engine::WaitForFixedUpdate();
        engine::Rigidbody* ball = Ball_Rigit.Get();
        if (!ball || ball->isKinematic()) co_return;
        // Only unbroken rest counts: one physics step at or above kStillSpeed sets the time back
        // to 0.
        still = glm::length(ball->velocity()) < kStillSpeed ? still + engine::Time::fixedDeltaTime()
                                                            : 0.0f;
        if (still >= kStillSeconds) {
            // VelocityChange makes the push independent of the ball's mass. The side flips after
            // each nudge, so a ball held on one side is pushed the other way next.
            ball->AddForce(engine::Vec3(side * kNudge, 0.5f, 0.0f),
                           engine::ForceMode::VelocityChange);
            side = -side;
            still = 0.0f;
        }
    }
}

// ---- Landing --------------------------------------------------------------------------------

void PingpogManager::ActiveCoinsReward(int index) {
    // Only the first contact of a drop counts; later ones find the flag cleared until ReadyBall
    // sets it again.
    if (!OneTimeCheck) return;
    OneTimeCheck = false;
    if (index >= 0 && index < static_cast<int>(Coins.size())) {
        SetShown(Coins[static_cast<std::size_t>(index)], true);
    }
    // The order is harmless to the flags: NextBallReset reads PercentageCompleted only after its 3
    // s of waits, long after IncreaseReward has set it.
    StartCoroutine(NextBallReset());
    IncreaseReward();
    StartCoroutine(IncreaseCoins(index));
}

void PingpogManager::IncreaseReward() {
    SetDropBallTotalPercent(DropBallTotalPercent() + kStep);
    // The test is for equality, so kStep has to divide kFull: steps of 10 from 0 meet 100 exactly,
    // steps of 15 would jump from 90 to 105.
    if (DropBallTotalPercent() == kFull) {
        PercentageCompleted = true;
        StartCoroutine(ActiveAnimation100Preccess());
    } else {
        PercentageCompleted = false;
    }
    ShowFill(0.5f);
}

engine::Task PingpogManager::IncreaseCoins(int index) {
    // The 2.5 s end before NextBallReset offers a way out at 3 s, so the coins are stored by the
    // time those buttons appear.
    co_await engine::WaitForSeconds(2.5f);
    AddCoins(SlotPayout(index));
}

void PingpogManager::AddCoins(int coins) {
    SetTotalcoins(Totalcoins() + coins);
    if (engine::Text* text = IncreaseCoinsText.Get()) text->SetText(std::to_string(Totalcoins()));
    // The wallet's counters read the key only when told to.
    if (CoinsManager* wallet = CoinsManager::Existing()) wallet->UpdateCoinsText();
}

// Makes the ball kinematic before showing it, so it does not fall on its own, then restarts the
// carrier and allows one new payment.
void PingpogManager::ReadyBall() {
    if (engine::Rigidbody* ball = Ball_Rigit.Get()) {
        ball->SetIsKinematic(true);
        ball->gameObject()->SetActive(true);
    }
    SetOn(MovingObject, true);
    OneTimeCheck = true;
}

engine::Task PingpogManager::NextBallReset() {
    co_await engine::WaitForSeconds(2.0f);
    if (engine::Rigidbody* ball = Ball_Rigit.Get()) {
        ball->gameObject()->SetActive(false);
        // Moved while hidden, so the jump back to its parent's origin is not seen.
        ball->transform()->SetLocalPosition(engine::Vec3(0.0f));
    }
    // The drop just finished is counted off: the free one goes from 1 to 0, a video's three go 3,
    // 2, 1, 0.
    DropReward -= 1;
    co_await engine::WaitForSeconds(1.0f);
    if (DropReward != 0) {
        ReadyBall();
        // A full bar takes precedence over drops left: the break button replaces the drop button.
        if (PercentageCompleted) {
            SetShown(CrossBtn, true);
            SetShown(BreakableBtn, true);
            SetShown(DropBtn, false);
        } else {
            SetShown(DropBtn, true);
        }
        SetShown(NothanksButton, false);
    } else if (PercentageCompleted) {
        SetShown(CrossBtn, true);
        SetShown(BreakableBtn, true);
        SetShown(DropBtn, false);
        SetShown(NothanksButton, false);
    } else {
        SetShown(DropBtn, false);
        SetShown(NothanksButton, true);
    }
}

// The pig starts to move 2 s after the landing and the hammer 4 s after it.
engine::Task PingpogManager::ActiveAnimation100Preccess() {
    co_await engine::WaitForSeconds(2.0f);
    SetOn(PigAnim, true);
    co_await engine::WaitForSeconds(2.0f);
    SetOn(Hammer, true);
}

// ---- Video offers ---------------------------------------------------------------------------

void PingpogManager::OnClickRewardThreeTimeDropVideo() {
    AdmobAdsManager* ads = AdmobAdsManager::Instance();
    // With no ads manager the drops are granted straight away.
    if (!ads) {
        ThreeTimeReward();
        return;
    }
    ads->ShowRewardVideo([self = engine::Ref<PingpogManager>(this)] {
        if (PingpogManager* game = self.Get()) game->ThreeTimeReward();
    });
}

void PingpogManager::ThreeTimeReward() {
    // Sets the count rather than adding to it. ReadyBall is needed because NextBallReset leaves
    // the ball hidden when no drops remain.
    DropReward = kVideoDrops;
    ReadyBall();
    SetShown(DropBtn, true);
    SetShown(NothanksButton, false);
}

void PingpogManager::OnClickRewardDropHitVideo() {
    // Hidden before the video is requested, so a second tap cannot ask for another.
    SetShown(BreakableBtn, false);
    AdmobAdsManager* ads = AdmobAdsManager::Instance();
    if (!ads) {
        HitHammer();
        return;
    }
    ads->ShowRewardVideo([self = engine::Ref<PingpogManager>(this)] {
        if (PingpogManager* game = self.Get()) game->HitHammer();
    });
}

// Only offers the tap; the swing starts in OnClickHitHammer.
void PingpogManager::HitHammer() { SetShown(TabToBreakBtn, true); }

void PingpogManager::OnClickHitHammer() { StartCoroutine(HitHammerReward()); }

engine::Task PingpogManager::HitHammerReward() {
    SetShown(TabToBreakBtn, false);
    SetShown(PigPlatform, true);
    if (engine::AudioSource* source = audio.Get()) source->PlayOneShot(HammerMoveSound);
    if (engine::Animator* hammer = Hammer.Get()) hammer->SetTrigger("hit");
    co_await engine::WaitForSeconds(1.6f);
    if (engine::AudioSource* source = audio.Get()) source->PlayOneShot(BreakPigSound);
    co_await engine::WaitForSeconds(0.4f);
    // Whole and broken pig are swapped without a wait between, so there is no gap with neither in
    // view.
    SetShown(BreakablePig, true);
    SetShown(Pigobj, false);
    co_await engine::WaitForSeconds(2.0f);
    SetShown(RewardPanel, true);
    co_await engine::WaitForSeconds(1.5f);
    AddCoins(kPigCoins);
    SetShown(BreakablePig, false);
    SetShown(GamePlatForm, false);
    co_await engine::WaitForSeconds(3.5f);
    if (LevelManager* lm = LevelManager::Existing()) lm->LoadLevel();
}

void PingpogManager::OnClickLoadNextLevel() {
    SetShown(LoadingScreen, true);
    if (LevelManager* lm = LevelManager::Existing()) lm->LoadLevel();
}

}  // namespace zelvo::game
