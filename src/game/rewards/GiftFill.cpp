/*
 * Grows a saved bar by one step per opening and turns a full bar into a gift, with rewarded videos
 * to speed it up or to collect. Start runs the first Boxfiller step. Refill and OpenGift note in
 * val what the video is for, then share one path: Get_Coins, waitAD_now half a second later, and
 * Chk_Coins from the ad callback, which reads val to choose between another step and the gift.
 * NoThanks leaves for the next panel instead.
 */
#include "game/rewards/GiftFill.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/LevelManager.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

ZELVO_COMPONENT(GiftFill, engine::Component) {
    ZELVO_FIELDS(Reward, fillAmount, fillImage, accel, getGift, noThanks, fill, rewardCoins,
                 rewardPanel, fil, timer, calculate, giftOpenAnimBox, giftraw, completePanel,
                 questPanel, completeMusic, acce, val, continueButton);
    ZELVO_OPS(Refill, OpenGift, Get_Coins, load_rew, waitAD_now, Chk_Coins, Accelerate, GiftReward,
              CollectCoins, NoThanks, NoThanksDelay, Funk, ActivateNoThanks,
              NotRewardAlloat_Chk_Coins, GetGift);
}

namespace {
void Click() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
}
void SetShown(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
template <class T>
void SetShown(const engine::Ref<T>& ref, bool on) {
    if (T* t = ref.Get()) t->gameObject()->SetActive(on);
}
void SetShown(const engine::Ref<engine::GameObject>& ref, bool on) { SetShown(ref.Get(), on); }
}  // namespace

void GiftFill::Start() {
    fillAmount = PlayerPrefs::GetFloat(PrefKeys::kFillamount, 0.0f);
    if (engine::Image* image = fillImage.Get()) image->SetFillAmount(fillAmount);
    // Boxfiller needs 0.2 s plus about 4 s of game time for its step, so the decline button
    // appears shortly before the bar stops.
    Invoke("ActivateNoThanks", 4.0f);
    fil = fillAmount;
    StartCoroutine(Boxfiller(kStep));
}

void GiftFill::ShowFill() {
    if (engine::Image* image = fillImage.Get()) image->SetFillAmount(fillAmount);
    // Rounded down, so the label does not run ahead of the bar: 0.599 reads 59%.
    if (engine::Text* t = fill.Get())
        t->SetText(std::to_string(static_cast<int>(std::floor(fillAmount * 100.0f))) + "%");
}

engine::Task GiftFill::Boxfiller(float increment) {
    ++filling_;
    co_await engine::WaitForSeconds(0.2f);
    const float target = fillAmount + increment;
    while (fillAmount < target) {
        const float dt = engine::Time::deltaTime();
        timer = dt;
        fillAmount += dt / 20.0f;
        ShowFill();
        // Past 100 % the rest of the step is done at once; a frame without game time (the
        // game paused under a video) waits, or the step would never end.
        if (fillAmount * 100.0f <= 100.0f || dt <= 0.0f) co_await engine::NextFrame();
    }
    SetShown(accel, true);
    PlayerPrefs::SetFloat(PrefKeys::kFillamount, fillAmount);
    if (fillAmount >= 1.0f) {
        calculate = true;
        SetShown(accel, false);
        SetShown(getGift, true);
        // Key and field return to 0 once the bar is full, so the next opening starts empty whether
        // or not the gift was taken.
        PlayerPrefs::SetFloat(PrefKeys::kFillamount, 0.0f);
        fillAmount = 0.0f;  // the bar keeps showing full
    }
    --filling_;
}

void GiftFill::Refill() {
    Click();
    val = 1;
    Get_Coins();
}

void GiftFill::OpenGift() {
    Click();
    if (engine::AudioSource* music = completeMusic.Get()) music->Stop();
    val = 2;
    Get_Coins();
}

void GiftFill::Get_Coins() {
    load_rew();
    SetShown(Reward, true);
    Invoke("waitAD_now", 0.5f);
}

void GiftFill::load_rew() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->LoadRewarded_Ad();
}

void GiftFill::waitAD_now() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) {
        // The callback may come after the panel is gone, so it goes through a Ref and then does
        // nothing.
        ads->ShowRewardVideo([self = engine::Ref<GiftFill>(this)] {
            if (GiftFill* gift = self.Get()) gift->Chk_Coins();
        });
    }
    SetShown(Reward, false);
}

void GiftFill::Chk_Coins() {
    SetShown(Reward, false);
    // IsInvoking keeps a repeated callback from queueing a second gift while the first waits out
    // its 2 s.
    if (val == 1) {
        Accelerate();
    } else if (val == 2 && !IsInvoking("GiftReward")) {
        Invoke("GiftReward", 2.0f);
    }
}

void GiftFill::Accelerate() {
    Click();
    StartCoroutine(Boxfiller(kStep));
}

// Only displays the amount; CollectCoins credits it 3 s later, 5 s after the video's callback.
void GiftFill::GiftReward() {
    SetShown(giftOpenAnimBox, true);
    SetShown(giftraw, true);
    if (engine::Text* t = rewardCoins.Get()) t->SetText(std::to_string(kGiftCoins));
    SetShown(rewardPanel, true);
    Invoke("CollectCoins", 3.0f);
}

void GiftFill::CollectCoins() {
    CoinsManager::Instance()->AddCoinsCounter(kGiftCoins);
    // The opened gift covers the card and its decline: once the coins are handed over the
    // player needs a way on.
    SetShown(continueButton, true);
}

void GiftFill::NoThanks() {
    Click();
    // A decline in mid-step keeps the part already grown.
    PlayerPrefs::SetFloat(PrefKeys::kFillamount, fillAmount);
    LevelManager* lm = LevelManager::Existing();
    // Levels 3, 6 and 9 lead to the quests; without a level manager it is the complete panel.
    const bool quest = lm && lm->CurrentLevel % 3 == 0;
    SetShown(quest ? questPanel : completePanel, true);
}

void GiftFill::NoThanksDelay() { Invoke("Funk", 1.0f); }

void GiftFill::Funk() {
    // Runs the button's own click handlers, as a press would.
    if (engine::Button* button = noThanks.Get()) button->onClick.Invoke();
}

void GiftFill::ActivateNoThanks() { SetShown(noThanks, true); }

void GiftFill::NotRewardAlloat_Chk_Coins() { SetShown(Reward, false); }

}  // namespace zelvo::game
