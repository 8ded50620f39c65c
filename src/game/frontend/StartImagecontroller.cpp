/*
 * Runs the scene as a chain of timed steps: Awake either starts the intro at once or opens the
 * panel and waits for On_AgreeButton. Both ways meet in PlayIntro, which schedules LogoActivator,
 * which in turn schedules StartLoading. With the delays of 14 s and 5 s, the change to the menu
 * begins about 19 s after PlayIntro. The stored consent value is what decides the way at the next
 * launch.
 */
#include "game/frontend/StartImagecontroller.h"

#include <spdlog/spdlog.h>

#include "engine/core/Reflection.h"
#include "engine/core/Settings.h"
#include "engine/device/Browser.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/frontend/LoadingManager.h"
#include "game/level/SceneData.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

ZELVO_COMPONENT(StartImagecontroller, engine::Component) {
    ZELVO_FIELDS(myLoad, AddLoder, PrivacyObj, tempaddsprite, logo, time, video, vp);
    ZELVO_OPS(On_AgreeButton, On_PrivacyButton, LogoActivator, StartLoading, my_LoaD, StopVideo,
              On_NativeBanRun);
}

void StartImagecontroller::Awake() {
    if (PlayerPrefs::GetInt(PrefKeys::kGDPRConsentAd, 0) != 0) {
        spdlog::info("GDPR 1");
        // The panel is optional here, since it only has to be hidden; the other branch requires
        // it, because the agree button is the way on from there.
        if (engine::GameObject* panel = PrivacyObj.Get()) panel->SetActive(false);
        PlayIntro();
        return;
    }
    if (engine::GameObject* panel = SceneData::Require(*this, PrivacyObj, "PrivacyObj")) {
        panel->SetActive(true);
    }
    spdlog::info("GDPR 0");
    // First start: sound on. The switch "music" is an int (0 on, 1 off) and a float 1.0 in it
    // would read as 1, off; so the gate keeps a stored choice and otherwise stores "on".
    if (!PlayerPrefs::HasKey(PrefKeys::kMusic)) PlayerPrefs::SetInt(PrefKeys::kMusic, 0);
    // Unlike the music switch, this is written without a HasKey test, so each start without stored
    // consent sets it to 1.0 again.
    PlayerPrefs::SetFloat(PrefKeys::kSounds, 1.0f);
}

void StartImagecontroller::On_AgreeButton() {
    spdlog::info("GDPR Agree");
    // Stored before the ad manager is told, so the answer is already on record when its consent
    // step goes on.
    PlayerPrefs::SetInt(PrefKeys::kGDPRConsentAd, 1);
    if (engine::GameObject* panel = PrivacyObj.Get()) panel->SetActive(false);
    // The ad manager's consent step waited for this answer (the consent SDK may still show its
    // own form where the law asks for one).
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->ConsentGateAnswered();
    PlayIntro();
}

void StartImagecontroller::PlayIntro() {
    if (engine::VideoPlayer* player = SceneData::Require(*this, vp, "vp")) player->Play();
    spdlog::info("GDPR Else");
    // The logo follows a fixed delay, not the end of the video. It also appears when vp is
    // missing, and a longer intro needs a larger kIntroSeconds.
    Invoke("LogoActivator", kIntroSeconds);
}

// Opens the page without recording an answer or closing the panel, so the gate still waits for
// On_AgreeButton.
void StartImagecontroller::On_PrivacyButton() {
    const std::string url = engine::Settings::GetString(kConsentPrivacyLink);
    if (url.empty()) {
        SceneData::Error(*this, std::string("the setting ") + kConsentPrivacyLink +
                                    " is empty or missing, so there is no page to open");
        return;
    }
    engine::Browser::OpenURL(url);
}

// The two objects are optional; the coins canvas and the timer for the scene change do not depend
// on them.
void StartImagecontroller::LogoActivator() {
    if (engine::GameObject* go = myLoad.Get()) go->SetActive(true);
    if (engine::GameObject* go = logo.Get()) go->SetActive(true);
    CoinsManager::Instance()->ActivateCoinsCanvas();
    Invoke("StartLoading", kLogoSeconds);
}

void StartImagecontroller::StartLoading() {
    // Without an existing loader nothing is started and the scene stays. The loader supplies the
    // coroutine, but it is started on this component.
    if (LoadingManager* loader = LoadingManager::Existing()) {
        StartCoroutine(loader->LoadYourAsyncScene(kMenuScene, false));
    }
}

// Starts the same menu load at once, without the logo delay, and gets its loader through Instance
// instead of Existing.
void StartImagecontroller::my_LoaD() {
    StartCoroutine(LoadingManager::Instance()->LoadYourAsyncScene(kMenuScene, false));
}

// Hides the video's object and leaves the timer set by PlayIntro as it is, so the logo still comes
// at its time.
void StartImagecontroller::StopVideo() {
    if (engine::GameObject* go = video.Get()) go->SetActive(false);
}

}  // namespace zelvo::game
