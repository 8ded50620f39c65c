/*
 * Connects the spin wheel to its buttons, the ads and the wallet. Spin either starts a turn or,
 * once `spiner` is set, offers the video button instead; a watched video clears the flag through
 * SpinAdded and enables the spin button again. When the wheel stops, its callback brings the
 * segment to OnPrize, which pays the matching prize.
 */
#include "game/rewards/WheelManager.h"

#include <spdlog/spdlog.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/frontend/SoundsManager.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

ZELVO_COMPONENT(WheelManager, engine::Component) {
    ZELVO_FIELDS(money, text, go, win, winT, RVSpinButton, closeButton);
    ZELVO_OPS(Spin, SPinRv, show_spin, SpinAdded, RewardNotShow_SpinAdded, OkWin, OkWinDone, ok,
              UpdateText);
}

namespace {
void Click() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
}
void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void WheelManager::Start() {
    money = engine::PlayerPrefs::GetInt(PrefKeys::kMoney, PrefKeys::kMoneyAbsent);
    UpdateText();
    // The flag is static, so after a scene reload the video button has to be brought back here.
    if (spiner) SetShown(RVSpinButton, true);
    wheel.setWheel(gameObject());
    // Registered with `this` as the owner, the key by which OnDestroy removes it.
    wheel.AddCallback(this, [this](int segment) { OnPrize(segment); });
}

void WheelManager::OnDestroy() { wheel.RemoveCallback(this); }

void WheelManager::Spin() {
    spdlog::info("Spin wheel");
    if (spiner) {
        SetShown(RVSpinButton, true);
        SetSpinInteractable(false);
    } else {
        // Sound is switched on before the coroutine starts; the wheel switches it off after
        // reporting the segment.
        if (SoundsManager* sounds = SoundsManager::Existing()) sounds->SpinWheelSound(true);
        StartCoroutine(RunSpin());
        UpdateText();
        // Uses up the spin at its start, so another press while the wheel turns lands in the
        // branch above.
        spiner = true;
    }
    Click();
}

// Counts the running spins, because a video can grant a new one before the last has ended. With
// two under way the first to finish leaves 1, and the close button returns with the second.
engine::Task WheelManager::RunSpin() {
    ++spinning_;
    SetShown(closeButton, false);
    co_await wheel.StartNewRun();  // its end calls the prize handler
    if (--spinning_ == 0) SetShown(closeButton, true);
}

void WheelManager::OnPrize(int segment) {
    // A segment outside 1 to 8 pays nothing and leaves `money` as it was. Segment 3 reads index 2,
    // a prize of 150.
    if (segment >= 1 && segment <= static_cast<int>(kPrizes.size())) {
        money = kPrizes[static_cast<std::size_t>(segment - 1)];
        CoinsManager::Instance()->AddCoinsCounter(money);
    }
    UpdateText();
}

void WheelManager::SPinRv() {
    RequestSpinVideo();
    Click();
}

void WheelManager::show_spin() { RequestSpinVideo(); }

void WheelManager::RequestSpinVideo() {
    AdmobAdsManager* ads = AdmobAdsManager::Instance();
    if (!ads) return;
    // The video may outlast the panel, so the callback checks the Ref before granting the spin.
    ads->ShowRewardVideo([self = engine::Ref<WheelManager>(this)] {
        if (WheelManager* wheel = self.Get()) wheel->SpinAdded();
    });
}

void WheelManager::SpinAdded() {
    SetShown(RVSpinButton, false);
    spiner = false;
    SetSpinInteractable(true);
}

// The button is looked up on `go` at each call; if the object or its button is absent, nothing
// changes.
void WheelManager::SetSpinInteractable(bool value) {
    engine::GameObject* button = go.Get();
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr)
        b->SetInteractable(value);
}

void WheelManager::OkWin() {
    SetShown(win, false);
    Invoke("OkWinDone", 2.0f);
}

void WheelManager::OkWinDone() { SetShown(win, false); }

void WheelManager::ok() { SetShown(go, false); }

void WheelManager::UpdateText() {
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(money));
}

}  // namespace zelvo::game
