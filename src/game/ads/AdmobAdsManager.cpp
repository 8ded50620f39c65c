/*
 * Takes the ad SDKs from consent to a playable rewarded video and pays out the reward. Awake picks
 * the entry: stored consent goes straight to OnClose_consentForm, otherwise StartConsent runs, at
 * once or after the gate. OnClose_consentForm starts the ad network, whose callback leads through
 * AnalyticsLink to StartMediation and OnMediationReady, where most ad handlers are registered. SDK
 * callbacks that need the manager hold a Ref and test it, because the manager may be gone when
 * they arrive. A reward notification only sets flags; Update runs the caller's action.
 */
#include "game/ads/AdmobAdsManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AdNetworkSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/ConsentSdk.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/sdk/SdkModule.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsHandler.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;
using engine::Ref;
using engine::SdkModule;

ZELVO_COMPONENT(AdmobAdsManager, engine::Component) {
    ZELVO_FIELDS(DontShowAds, ConsentGate, _log, StatusText, StatusText2, Canves,
                 RewardLoadingPanel, NoInternetPanelLandscap, secondsRealtime, delaycheckInternet);
    ZELVO_OPS(LoadRewarded_Ad, ShowRewardPanel, ShowAppOpenAd, InterstitialLoad_Show,
              ShowInterstitial, LoadInterstitial, ShowInter, ShowBigBanner,
              PriorityCheckBigBannerLoad, HideBigBanner, ShowTopBanner, HideTopBanner,
              ShowBottomBanner, HideBottomBanner, HideAllBanners, ShowClosedBannersAll,
              CloseNoInternetPanel, OnClose_consentForm, ConsentGateAnswered, Log);
}

namespace {

Ref<AdmobAdsManager>& Live() {
    static Ref<AdmobAdsManager> live;
    return live;
}

SdkModule& Sdk() {
    // Every engine has the module; its absence is a build fault, not a runtime case.
    return *SdkModule::Current();
}

}  // namespace

// An object that no longer belongs to a scene counts as gone, so callers get null rather than a
// manager on its way out.
AdmobAdsManager* AdmobAdsManager::Instance() {
    AdmobAdsManager* m = Live().Get();
    return m && m->gameObject() && m->gameObject()->scene() && !m->duplicate_ ? m : nullptr;
}

// ---- Creation --------------------------------------------------------------------------------

void AdmobAdsManager::Awake() {
    if (Instance() && Instance() != this) {
        // A second copy (the scene that carries the manager was loaded again): it goes away
        // before any of its children wake.
        duplicate_ = true;
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    // The desktop build counts as the development editor, so the game's log stays on.
    Live() = Ref<AdmobAdsManager>(this);
    engine::DontDestroyOnLoad(gameObject());

    // Copied before any stage starts, because the later ones read SdkKey, TestDevices and
    // RewardedID from these members.
    const engine::SdkSettings& s = Sdk().settings();
    SdkKey = s.sdkKey;
    RewardedID = s.rewardedUnitId;
    TestDevices = s.testDevices;
    Test_Ads = s.testAds;
    Production = AdmobId(s.production);
    Test = AdmobId(s.test);
    // The placements are prepared from the chosen record; none is ever loaded.
    Chosen = Test_Ads ? Test : Production;

    // Runs whatever the consent step does, so a device that starts offline is blocked as well.
    StartCoroutine(ConnectivityWatchdog());
    // A non-zero value was stored by an earlier consent step that ended as obtained or not
    // required, so no form is requested again.
    if (PlayerPrefs::GetInt(PrefKeys::kGDPRConsentAd, 0) != 0) {
        OnClose_consentForm();
    } else if (ConsentGate) {
        // The game's own consent panel asks first; its answer starts the consent step.
        waitingForGate_ = true;
        Log("Consent step waits for the consent gate");
    } else {
        StartConsent();
    }
}

void AdmobAdsManager::ConsentGateAnswered() {
    if (!waitingForGate_) return;
    waitingForGate_ = false;
    StartConsent();
}

void AdmobAdsManager::OnDestroy() {
    // A duplicate is destroyed too and must not clear the reference to the live manager.
    if (Live().Get() == this) Live() = Ref<AdmobAdsManager>();
}

// ---- Consent step ----------------------------------------------------------------------------

void AdmobAdsManager::StartConsent() {
    engine::ConsentSdk::Request request;
    request.tagForUnderAgeOfConsent = false;
    const std::string& device = Sdk().settings().consentTestDeviceHashedId;
    if (!device.empty()) {
        request.testDeviceHashedIds = {device};
        request.debugGeographyEea = true;
    }
    Log("Call ConsentInfoUpdate");
    const Ref<AdmobAdsManager> self(this);
    Sdk().consent().RequestConsentInfoUpdate(request, [self](const std::string& error) {
        if (AdmobAdsManager* m = self.Get()) m->OnConsentInfoUpdated(error);
    });
}

// An error ends the step instead of holding up the start-up. An answer that arrives after the step
// has ended goes the same way, but then OnClose_consentForm only restores the time scale.
void AdmobAdsManager::OnConsentInfoUpdated(const std::string& error) {
    ++consentcount;
    if (!error.empty()) {
        OnClose_consentForm();
        Log("Error " + error);
        return;
    }
    if (ConsentPanelAlreadyShow) {
        OnClose_consentForm();
        Log("Error");
        return;
    }
    Log("OnConsentInfoUpdated run");
    // Without a form the step waits; only the no-internet panel's retry starts the chain.
    if (Sdk().consent().IsConsentFormAvailable()) {
        Log("OnLoading call ConsentForm");
        LoadConsentForm();
    }
}

void AdmobAdsManager::LoadConsentForm() {
    const Ref<AdmobAdsManager> self(this);
    Sdk().consent().LoadForm([self](const std::string& error) {
        if (AdmobAdsManager* m = self.Get()) m->OnLoadConsentForm(error);
    });
}

// Runs twice when a form is needed: the first load finds Required and shows the form, OnShowForm
// loads again, and the second pass finds Obtained, stores it and ends the step. A status that is
// still Required shows the form once more.
void AdmobAdsManager::OnLoadConsentForm(const std::string& error) {
    if (!error.empty() || ConsentPanelAlreadyShow) {
        OnClose_consentForm();
        Log("Error On OnLoadConsentForm");
        return;
    }
    Log("OnLoadConsentForm run");
    using Status = engine::ConsentSdk::Status;
    switch (Sdk().consent().consentStatus()) {
        case Status::Required: {
            const Ref<AdmobAdsManager> self(this);
            Sdk().consent().ShowForm([self](const std::string& e) {
                if (AdmobAdsManager* m = self.Get()) m->OnShowForm(e);
            });
            break;
        }
        case Status::Obtained:
            PlayerPrefs::SetInt(PrefKeys::kGDPRConsentAd, 1);
            Log(" Consent Obtained ");
            OnClose_consentForm();
            break;
        case Status::NotRequired:
            PlayerPrefs::SetInt(PrefKeys::kGDPRConsentAd, 1);
            OnClose_consentForm();
            break;
        // Nothing is stored here, so the next launch goes through the consent step again.
        case Status::Unknown:
            OnClose_consentForm();
            break;
    }
}

void AdmobAdsManager::OnShowForm(const std::string& error) {
    if (!error.empty()) {
        OnClose_consentForm();
        Log("Error On OnShowForm");
        Log(error);
        return;
    }
    Log("OnShowForm run");
    LoadConsentForm();  // the status is obtained now; the load ends the step
}

// May be called repeatedly. Each call restores the time scale, but ConsentPanelAlreadyShow lets
// only the first one start the ad network.
void AdmobAdsManager::OnClose_consentForm() {
    engine::Time::SetTimeScale(1.0f);
    if (ConsentPanelAlreadyShow) return;
    ConsentPanelAlreadyShow = true;
    StartAdNetwork();
}

// ---- Start-up chain --------------------------------------------------------------------------

void AdmobAdsManager::StartAdNetwork() {
    SetStatus("Start_Initializing");
    const Ref<AdmobAdsManager> self(this);
    engine::AdNetworkSdk& network = Sdk().adNetwork();
    network.Initialize(
        [self, &network](const std::vector<engine::AdNetworkSdk::AdapterStatus>& all) {
            AdmobAdsManager* m = self.Get();
            if (!m) return;
            for (const auto& adapter : all) {
                if (!adapter.ready) {
                    m->Log("Adapter " + adapter.name + " not ready: " + adapter.description);
                    continue;
                }
                m->Log("Adapter " + adapter.name + " ready");
                // Only the status label depends on the network's own adapter.
                if (adapter.name == network.ownAdapterName()) {
                    m->AdNetworkReady = true;
                    m->SetStatus("Initialized");
                }
            }
            // Set whatever the adapters reported, so one that is not ready does not hold up the
            // chain. From here on Retry resumes at the analytics stage.
            m->AdNetworkReady = true;
            m->StartCoroutine(m->AnalyticsLink());
        });
}

// Retry can start this again while the analytics start-up is still running; InitializeAnalytics
// ignores the repeated call, so mediation is not started twice that way.
engine::Task AdmobAdsManager::AnalyticsLink() {
    co_await engine::WaitForSecondsRealtime(secondsRealtime);
    // The analytics start-up comes back to StartMediation once its SDK is ready.
    if (AnalyticsHandler* analytics = AnalyticsHandler::Instance()) {
        analytics->InitializeAnalytics();
    } else {
        StartMediation();
    }
}

// Reached from AnalyticsHandler::wait, or straight from AnalyticsLink when there is no handler.
// The key and the test devices are handed over before Initialize, and InitSucceded is set only by
// its callback.
void AdmobAdsManager::StartMediation() {
    engine::MediationSdk& mediation = Sdk().mediation();
    mediation.SetHasUserConsent(true);
    mediation.SetSdkKey(SdkKey);
    mediation.SetTestDeviceAdvertisingIdentifiers(TestDevices);
    Log("InitCalled");
    SetStatus2("Mediation_Initializing");
    const Ref<AdmobAdsManager> self(this);
    mediation.Initialize([self] {
        if (AdmobAdsManager* m = self.Get()) m->OnMediationReady();
    });
}

void AdmobAdsManager::OnMediationReady() {
    InitSucceded = true;
    SetStatus2("Mediation_Initialized");
    // This can run again: without an analytics handler nothing sets AnalyticsReady, so closing the
    // no-internet panel leads through Retry to StartMediation once more. The preload is scheduled
    // only the first time.
    if (!OneTimeLoad) {
        OneTimeLoad = true;
        StartCoroutine(Preloads());
    }
    engine::MediationSdk& mediation = Sdk().mediation();
    const Ref<AdmobAdsManager> self(this);
    // When the video closes with no reward pending, NotRewardHandle runs if it is set. The loading
    // panel then goes away and the next video is requested, so that a later offer may find it
    // ready.
    mediation.OnRewardedAdHidden([self](const std::string&, const engine::MediationSdk::AdInfo&) {
        AdmobAdsManager* m = self.Get();
        if (!m) return;
        if (!m->isRewarded && m->NotRewardHandle) m->NotRewardHandle();
        m->ShowRewardPanel(false);
        Sdk().mediation().LoadRewardedAd(m->RewardedID);
    });
    mediation.OnRewardedAdDisplayed(
        [self](const std::string&, const engine::MediationSdk::AdInfo&) {
            AdmobAdsManager* m = self.Get();
            if (!m) return;
            m->Log("Rewarded ad displayed.");
            // Only a reward left over from an earlier video is cleared: one this video already
            // earned (the notifications may come in any order) must still be paid.
            if (!m->rewardedThisShow_) m->isRewarded = false;
        });
    // Needs only the SDK module, so it captures no manager.
    mediation.OnRewardedAdRevenuePaid(
        [](const std::string& adUnitId, const engine::MediationSdk::AdInfo& info) {
            engine::AttributionSdk::AdImpression record;
            record.adPlatform = info.networkName;
            record.mediationPlatform = Sdk().mediation().platformName();
            record.appId = "";
            record.adUnitId = adUnitId;
            record.adType = 1;
            // Revenue is for one impression and ecpm for a thousand: 0.002 becomes 2.0.
            record.ecpm = info.revenue * 1000.0;
            record.currency = "USD";
            record.rendered = true;
            Sdk().attribution().TrackAdImpression(record);
        });
}

engine::Task AdmobAdsManager::Preloads() {
    // LoadRewarded_Ad tests DontShowAds after this wait, so a change made in the meantime still
    // counts.
    co_await engine::WaitForSecondsRealtime(9.0f);
    LoadRewarded_Ad();
}

void AdmobAdsManager::Retry() {
    // Nothing starts before the player has answered the consent gate: its answer does that.
    if (waitingForGate_) return;
    // Resumes at the first stage that is not ready: the ad network, or else analytics, which leads
    // on to mediation. With both ready nothing is restarted.
    if (!AdNetworkReady) {
        StartAdNetwork();
    } else if (!AnalyticsReady) {
        StartCoroutine(AnalyticsLink());
    }
}

// ---- Rewarded videos -------------------------------------------------------------------------

void AdmobAdsManager::ShowRewardVideo(std::function<void()> onRewarded) {
    // A second request is not queued: its action is dropped and never runs.
    if (OneTimeReward) {
        spdlog::debug("AdmobAdsManager: a rewarded request is already running; ignored");
        return;
    }
    OneTimeReward = true;
    StartCoroutine(RewardRequest(std::move(onRewarded)));
}

// Requests a video, gives it secondsRealtime to arrive, then shows it or asks for another load for
// a later offer. With the default of 0.5 s the two waits add up to about one second, during which
// OneTimeReward turns other requests away.
engine::Task AdmobAdsManager::RewardRequest(std::function<void()> onRewarded) {
    // Every wait is real time: a frozen game (time scale 0) still gets its video.
    if (!InitSucceded || DontShowAds) co_await engine::NextFrame();
    engine::MediationSdk& mediation = Sdk().mediation();
    Log("AD Rewarded Called");
    mediation.LoadRewardedAd(RewardedID);
    co_await engine::WaitForSecondsRealtime(secondsRealtime);
    const Ref<AdmobAdsManager> self(this);
    // One handler, replaced on every request, so a reward is never delivered twice.
    mediation.OnRewardedAdReceivedReward(
        [self](const std::string&, const engine::MediationSdk::AdInfo&) {
            if (AdmobAdsManager* m = self.Get()) {
                m->isRewarded = true;
                m->rewardedThisShow_ = true;
            }
        });
    if (mediation.IsRewardedAdReady(RewardedID)) {
        // Stored only when a video is about to be shown. Otherwise the action is discarded when
        // the coroutine ends, and a later reward cannot run it.
        RewardHandle = std::move(onRewarded);
        // Cleared before the show and not after it, so a reward reported right away is not wiped.
        rewardedThisShow_ = false;
        mediation.ShowRewardedAd(RewardedID);
    } else {
        mediation.LoadRewardedAd(RewardedID);
    }
    co_await engine::WaitForSecondsRealtime(secondsRealtime);
    OneTimeReward = false;
}

void AdmobAdsManager::Update() {
    if (!isRewarded) return;
    isRewarded = false;
    // A reward with no waiting action is used up and pays nothing.
    if (!RewardHandle) return;
    // The action is taken before it runs: a second reward notification finds none.
    std::function<void()> action = std::move(RewardHandle);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    // This comes before the call, so a handle set while the action runs is not erased.
    RewardHandle = nullptr;
    action();
    // The video may be hidden after this update has consumed isRewarded. With the handle cleared,
    // the hidden notification cannot also report a missed reward.
    NotRewardHandle = nullptr;
}

void AdmobAdsManager::LoadRewarded_Ad() {
    if (DontShowAds) return;
    Sdk().mediation().LoadRewardedAd(RewardedID);
}

bool AdmobAdsManager::IsRewardedVideo_Available() {
    return InitSucceded && Sdk().mediation().IsRewardedAdReady(RewardedID);
}

// Unlike IsRewardedVideo_Available, this asks the SDK without requiring InitSucceded.
bool AdmobAdsManager::CanShowReward() { return Sdk().mediation().IsRewardedAdReady(RewardedID); }

void AdmobAdsManager::ShowRewardPanel(bool value) {
    // Canves is shared with the no-internet panel, so hiding it here affects both. While the
    // device is offline the next connectivity check switches it on again.
    Show(Canves, value);
    Show(RewardLoadingPanel, value);
}

// ---- Connectivity ----------------------------------------------------------------------------

engine::Task AdmobAdsManager::ConnectivityWatchdog() {
    for (;;) {
        // Must be real time: CheckInternet sets the time scale to 0, and a wait in game time would
        // then not end.
        co_await engine::WaitForSecondsRealtime(delaycheckInternet);
        CheckInternet();
    }
}

// While offline, each pass shows the panel and freezes the game again, so a time scale restored
// elsewhere lasts at most until the next check. Coming back online changes only the flag; the
// panel and the freeze stay until CloseNoInternetPanel.
void AdmobAdsManager::CheckInternet() {
    const bool online = SdkModule::Online();
    // Compared before Internet is updated, so only changes are logged. Internet starts false: a
    // first check that is online logs "back", one that is offline logs nothing here.
    if (online != Internet) spdlog::info("AdmobAdsManager: internet {}", online ? "back" : "lost");
    if (!online) {
        Show(NoInternetPanelLandscap, true);
        Show(Canves, true);
        engine::Time::SetTimeScale(0.0f);
        Internet = false;
        spdlog::debug("Internet == No");
    } else {
        Internet = true;
        spdlog::debug("Internet == Yes");
    }
}

// Asks for the current state instead of reading Internet, which may be as old as the last check.
// Besides lifting the block, it lets Retry resume a start-up that did not finish.
void AdmobAdsManager::CloseNoInternetPanel() {
    if (!SdkModule::Online()) return;  // the panel stays until the device is online
    Show(NoInternetPanelLandscap, false);
    Show(Canves, false);
    Retry();
    engine::Time::SetTimeScale(1.0f);
}

// ---- Small operations ------------------------------------------------------------------------

void AdmobAdsManager::Log(const std::string& text) {
    spdlog::info("{}", text);
    if (engine::Text* label = _log.Get()) label->SetText(text);
}

void AdmobAdsManager::setAdValue(const std::string& name, const std::string& value) {
    PlayerPrefs::SetString(PrefKeys::TRoas(name), value);
}

// A name with no stored value gives kTRoasAbsent.
std::string AdmobAdsManager::getAdValue(const std::string& name) {
    return PlayerPrefs::GetString(PrefKeys::TRoas(name), PrefKeys::kTRoasAbsent);
}

void AdmobAdsManager::SetStatus(const std::string& text) {
    if (engine::Text* label = StatusText.Get()) label->SetText(text);
}

void AdmobAdsManager::SetStatus2(const std::string& text) {
    if (engine::Text* label = StatusText2.Get()) label->SetText(text);
}

void AdmobAdsManager::Show(const Ref<engine::GameObject>& object, bool active) {
    // A reference that is unset or whose object is gone is skipped, so a scene may leave panels
    // out.
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace zelvo::game
