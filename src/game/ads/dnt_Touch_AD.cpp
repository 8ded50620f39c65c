/*
 * Measures the time since the last touch or click and, past the limit, makes one interstitial
 * request per idle spell. Update compares the clock with LastUserInputTime, and AlreadyShown
 * blocks repeats until re_set clears it. Enabling the component also calls re_set, so time spent
 * disabled does not count as idle.
 */
#include "game/ads/dnt_Touch_AD.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

ZELVO_COMPONENT(dnt_Touch_AD, engine::Component) {
    ZELVO_FIELDS(coins, TiMer, AlreadyShown, LoadAd, CutSceneOn, CoinsShow, TimeText);
    ZELVO_OPS(re_set, Chk_Coins);
}

namespace {
engine::Ref<dnt_Touch_AD>& Live() {
    static engine::Ref<dnt_Touch_AD> live;
    return live;
}
}  // namespace

dnt_Touch_AD* dnt_Touch_AD::instance() { return Live().Get(); }

// The copy that woke last becomes the instance.
void dnt_Touch_AD::Awake() { Live() = engine::Ref<dnt_Touch_AD>(this); }

void dnt_Touch_AD::OnEnable() { re_set(); }

void dnt_Touch_AD::Update() {
    const LevelManager* lm = LevelManager::Existing();
    const bool over = lm && (lm->isCompleted || lm->isFailed);
    // With input last seen at 20 s and TiMer at 15, this fires on the first frame past 35 s.
    // Without a level manager the level counts as running.
    if (engine::Time::time() - LastUserInputTime > TiMer && !AlreadyShown && !over) {
        spdlog::info("AdShow");
        if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->ShowInter();
        AlreadyShown = true;
    }
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0)) re_set();
}

void dnt_Touch_AD::re_set() {
    LastUserInputTime = engine::Time::time();
    // Ordinary touches stop here, so they leave the time scale of a paused game alone.
    if (!AlreadyShown) return;
    spdlog::info("reset");
    AlreadyShown = false;
    engine::Time::SetTimeScale(1.0f);
}

void dnt_Touch_AD::Chk_Coins() {
    // "Coins" (capital C) is a key of its own that nothing else reads; the wallet is "coins".
    engine::PlayerPrefs::SetInt(PrefKeys::kIdleAdCoins,
                                engine::PlayerPrefs::GetInt(PrefKeys::kIdleAdCoins, 0) + 100);
    re_set();
    if (engine::GameObject* shown = CoinsShow.Get()) shown->SetActive(true);
}

}  // namespace zelvo::game
