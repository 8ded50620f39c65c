/*
 * Prepares a launch in OnEnable, then lets Start choose by ABCD between a delayed jump to the
 * consent scene and a timed bar that ends in the gameplay scene. Timers and a tween drive both
 * ways, so neither waits for input. YesNO is the way that needs a press: it records consent and
 * hands this component's progress fields to LoadProgress::Run. Preferences carry the first-start
 * and consent marks from one launch to the next.
 */
#include "game/frontend/Splash.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Settings.h"
#include "engine/device/Browser.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/frontend/LoadProgress.h"
#include "game/level/SceneData.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

ZELVO_COMPONENT(Splash, engine::Component) {
    ZELVO_FIELDS(ABCD, loadingBar, progressText, currentValue, targetValue,
                 progressAnimationMultiplier);
    ZELVO_OPS(PP, YesNO, LoadNextScene, ChangeValueOFSlider, ShowAppOpenAd, call, bann,
              ChangeValueToText);
}

// WelComeOn is a reference to AppLaunch::WelComeOn, so the write outlives this component. An
// absent first-start mark reads as 0; the coins are then set, not added, and the mark is stored so
// that later launches keep the player's balance.
void Splash::OnEnable() {
    WelComeOn = true;
    if (PlayerPrefs::GetInt(PrefKeys::kOnStartFirstTime, 0) == 0) {
        PlayerPrefs::SetInt(PrefKeys::kCoins, kFirstStartCoins);
        PlayerPrefs::SetInt(PrefKeys::kOnStartFirstTime, 1);
    }
}

void Splash::Start() {
    if (ABCD) {
        // Invoke finds the method by its name, so renaming call or ShowAppOpenAd means changing
        // these strings too.
        Invoke("call", kForwardDelay);
        return;
    }
    // Scheduled before the bar is looked up, so the ad request does not depend on it. At 6 s it
    // falls halfway through the 12 s fill.
    Invoke("ShowAppOpenAd", kAppOpenAdDelay);
    engine::Slider* bar = SceneData::Require(*this, loadingBar, "loadingBar");
    // Without a bar there is no tween, and so no scene change from Start.
    if (!bar) return;
    const engine::Ref<engine::Slider> barRef(bar);
    // The tween holds a Ref and tests it at each access, because the bar may be gone before the 12
    // s are over. The scene load hangs on the tween's completion, not on the bar's value.
    engine::Tween::Float([barRef] { return barRef ? barRef->value() : 0.0f; },
                         [barRef](float v) {
                             if (barRef) barRef->SetValue(v);
                         },
                         100.0f, kBarSeconds)
        .SetTarget(gameObject())
        .OnComplete([] { engine::SceneManager::LoadSceneAsync(kGameplayScene); });
}

void Splash::PP() {
    const std::string url = engine::Settings::GetString(kPrivacyPolicyLink);
    if (url.empty()) {
        SceneData::Error(*this, std::string("the setting ") + kPrivacyPolicyLink +
                                    " is empty or missing, so there is no page to open");
        return;
    }
    engine::Browser::OpenURL(url);
}

void Splash::YesNO() {
    // StartImagecontroller reads the same key in Awake, so its panel stays hidden once this is
    // stored.
    PlayerPrefs::SetInt(PrefKeys::kGDPRConsentAd, 1);
    // This button is the consent gate of the launch path without "Logo".
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->ConsentGateAnswered();
    // The first three entries point straight into this component, so it has to exist for as long
    // as the load writes its progress through them.
    LoadProgress::Display display{&currentValue, &targetValue, &progressAnimationMultiplier,
                                  loadingBar,    progressText, engine::Ref<engine::Component>(this),
                                  nullptr};
    StartCoroutine(LoadProgress::Run(std::move(display), kGameplayScene, false));
}

void Splash::LoadNextScene() { engine::SceneManager::LoadScene(kGameplayScene); }

void Splash::ChangeValueOFSlider(float value) {
    engine::Text* label = SceneData::Require(*this, progressText, "progressText");
    if (!label) return;
    // Truncated, not rounded: 98.9 shows "98%", while 99.0 already shows "100%", so "99%" never
    // appears.
    const int v = static_cast<int>(std::trunc(value));
    label->SetText(v <= 98 ? std::to_string(v) + "%" : std::string("100%"));
}

void Splash::ShowAppOpenAd() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->ShowAppOpenAd();
}

void Splash::call() { engine::SceneManager::LoadScene(kConsentScene); }

}  // namespace zelvo::game
