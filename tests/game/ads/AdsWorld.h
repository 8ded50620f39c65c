#pragma once
// A headless engine with the ad manager in a scene built by code (tests/fixtures/ads holds
// the SDK settings), as the launch scene will carry it: the manager with its canvas, wait
// panel and no-internet panel, and the analytics handler as a child. The device is online
// unless a test says otherwise.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/device/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/LocalConsentSdk.h"
#include "engine/sdk/LocalEventAnalyticsSdk.h"
#include "engine/sdk/LocalMediationSdk.h"
#include "engine/sdk/SdkModule.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/analytics/AnalyticsHandler.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {

inline engine::EngineConfig AdsConfig(const std::string& settingsFile = "settings.toml") {
    engine::EngineConfig c;
    c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/ads";
    c.options["config"] = c.assetsDir + "/" + settingsFile;
    c.options["prefs"] = ":memory:";
    return c;
}

class AdsWorld {
public:
    explicit AdsWorld(const engine::EngineConfig& config = AdsConfig()) : engine(config) {
        engine::Reachability::SetOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
        scene = engine.CreateScene("ads");
    }

    // Creates the manager (its creation runs the consent step or skips it; with `gate` the
    // step waits for the consent gate's answer, as in the launch scene).
    AdmobAdsManager* Create(bool consentStored = true, bool gate = false) {
        if (consentStored) engine::PlayerPrefs::SetInt(PrefKeys::kGDPRConsentAd, 1);
        engine::GameObject* root = scene->CreateObject("AdmobAdsManager");
        root->SetActive(false);
        engine::GameObject* canves = scene->CreateObject("Canves", root->transform());
        canves->SetActive(false);
        engine::GameObject* wait = scene->CreateObject("RewardLoadingPanel", canves->transform());
        wait->SetActive(false);
        engine::GameObject* offline =
            scene->CreateObject("NoInternetPanelLandscap", canves->transform());
        offline->SetActive(false);
        scene->CreateObject("AnalyticsHandler", root->transform())
            ->AddComponent<AnalyticsHandler>();
        auto* m = root->AddComponent<AdmobAdsManager>();
        m->Canves = canves;
        m->RewardLoadingPanel = wait;
        m->NoInternetPanelLandscap = offline;
        m->ConsentGate = gate;
        root->SetActive(true);
        return m;
    }
    // Runs frames until the mediation SDK is ready (at most `seconds`).
    bool RunUntilReady(float seconds = 10.0f) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (ads() && ads()->InitSucceded) return true;
            engine.Frame();
        }
        return ads() && ads()->InitSucceded;
    }
    void Seconds(float s) { engine.RunSeconds(s); }
    void Offline(bool off) {
        engine::Reachability::SetOverride(off ? engine::Reachability::NotReachable
                                              : engine::Reachability::ReachableViaLocalAreaNetwork);
    }

    static AdmobAdsManager* ads() { return AdmobAdsManager::Instance(); }
    static engine::SdkModule& sdk() { return *engine::SdkModule::Current(); }
    static engine::LocalMediationSdk& mediation() { return sdk().localMediation(); }
    static engine::LocalConsentSdk& consent() { return sdk().localConsent(); }
    static engine::LocalEventAnalyticsSdk& events() { return sdk().localEventAnalytics(); }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
};

}  // namespace zelvo::game::test
