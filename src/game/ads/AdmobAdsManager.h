#pragma once
// The game's one door to the ad SDKs (consent, ad network, mediation). Created once and kept
// for the whole process: it runs the consent step, then starts the SDKs in a fixed chain
// (ad network, event analytics, mediation), serves rewarded videos to every reward offer,
// reports each paid impression to the attribution SDK and watches the connectivity; while
// the device is offline a blocking panel stops the game. App-open, interstitial and banner
// requests are accepted and show nothing.
//
// Callers always go through Instance() and test it:
//     if (AdmobAdsManager* ads = AdmobAdsManager::Instance())
//         ads->ShowRewardVideo([self = Ref<Thing>(this)] { if (self) self->Grant(); });
// The action runs at most once, on the main thread, in the frame after the video earned its
// reward; when no video is ready or the player closes it early it never runs.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/ads/AdmobId.h"

namespace zelvo::engine {
class GameObject;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class AdmobAdsManager : public engine::Component {
public:
    // The one live manager, or null (never creates one).
    static AdmobAdsManager* Instance();

    bool Internet = false;                 // result of the last connectivity check
    bool AnalyticsReady = false;           // the event analytics SDK is ready (analytics start-up)
    bool AdNetworkReady = false;           // the ad network SDK has reported its start-up
    bool InitSucceded = false;             // the mediation SDK is ready
    bool ConsentPanelAlreadyShow = false;  // the consent step has ended
    bool isRewarded = false;   // the reward notification came; consumed by the next update
    bool DontShowAds = false;  // scene data: skip the manager's own rewarded preloads
    // Scene data: the game's consent gate asks a first-launch player before the consent SDK
    // does; without stored consent the consent step waits for ConsentGateAnswered.
    bool ConsentGate = false;
    bool Test_Ads = true;  // the test switch (a setting): test placement identifiers
    int consentcount = 0;
    bool OneTimeLoad = false;    // the post-start preload schedule has run
    bool OneTimeReward = false;  // a rewarded request is in progress
    float secondsRealtime = 0.5f;
    float delaycheckInternet = 1.0f;

    // Settings, never scene data (so no scene file or dump carries them).
    std::string SdkKey, RewardedID;
    std::vector<std::string> TestDevices;
    AdmobId Production, Test, Chosen;

    engine::Ref<engine::Text> _log;
    engine::Ref<engine::Text> StatusText;   // start-up stage of the ad network SDK
    engine::Ref<engine::Text> StatusText2;  // ... of the analytics and mediation SDKs
    engine::Ref<engine::GameObject> Canves;
    engine::Ref<engine::GameObject> RewardLoadingPanel;
    engine::Ref<engine::GameObject> NoInternetPanelLandscap;

    std::function<void()> RewardHandle;
    std::function<void()> NotRewardHandle;  // nothing in the game sets it

    // ---- Rewarded videos --------------------------------------------------------------------
    void ShowRewardVideo(std::function<void()> onRewarded);
    void LoadRewarded_Ad();
    bool IsRewardedVideo_Available();
    bool CanShowReward();
    void ShowRewardPanel(bool value);

    // ---- Accepted, shown nowhere --------------------------------------------------------------
    void ShowAppOpenAd() {}
    void InterstitialLoad_Show() {}
    void ShowInterstitial() {}
    void LoadInterstitial() {}
    void ShowInter() {}
    void ShowBigBanner() {}
    void PriorityCheckBigBannerLoad() {}
    void HideBigBanner() {}
    void ShowTopBanner() {}
    void HideTopBanner() {}
    void ShowBottomBanner() {}
    void HideBottomBanner() {}
    void HideAllBanners() {}
    void ShowClosedBannersAll() {}

    // ---- Connectivity and start-up ------------------------------------------------------------
    void CloseNoInternetPanel();
    void OnClose_consentForm();  // ends the consent step (once) and starts the chain
    void ConsentGateAnswered();  // the consent gate was answered: the consent step starts
    bool WaitingForConsentGate() const { return waitingForGate_; }
    void StartMediation();  // step 3 of the chain (the analytics start-up comes back here)
    void SetStatus2(const std::string& text);

    void Log(const std::string& text);
    void setAdValue(const std::string& name, const std::string& value);
    std::string getAdValue(const std::string& name);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
    bool waitingForGate_ = false;
    bool rewardedThisShow_ = false;

    void StartConsent();
    void OnConsentInfoUpdated(const std::string& error);
    void LoadConsentForm();
    void OnLoadConsentForm(const std::string& error);
    void OnShowForm(const std::string& error);
    void StartAdNetwork();
    engine::Task AnalyticsLink();
    void OnMediationReady();
    engine::Task Preloads();
    engine::Task RewardRequest(std::function<void()> onRewarded);
    engine::Task ConnectivityWatchdog();
    void CheckInternet();
    void Retry();
    void SetStatus(const std::string& text);
    void Show(const engine::Ref<engine::GameObject>& object, bool active);
};

}  // namespace zelvo::game
