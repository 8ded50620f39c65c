/*
 * Starts the event analytics SDK and then hands the start-up chain back to the ad manager.
 * InitializeAnalytics checks the dependencies, SetUserConsent passes the consent values, and a
 * delayed wait switches collection on, sets AnalyticsReady and calls StartMediation. StartInit
 * keeps a second start from running beside the first.
 */
#include "game/analytics/AnalyticsHandler.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/EventAnalyticsSdk.h"
#include "engine/sdk/SdkModule.h"
#include "game/ads/AdmobAdsManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(AnalyticsHandler, engine::Component) {
    ZELVO_FIELDS(analyticsInitialized, StartInit);
    ZELVO_OPS(InitializeAnalytics, SetUserConsent, wait);
}

namespace {
engine::Ref<AnalyticsHandler>& Live() {
    static engine::Ref<AnalyticsHandler> live;
    return live;
}
bool Alive(AnalyticsHandler* h) { return h && h->gameObject() && h->gameObject()->scene(); }
}  // namespace

AnalyticsHandler* AnalyticsHandler::Instance() {
    AnalyticsHandler* h = Live().Get();
    return Alive(h) ? h : nullptr;
}

void AnalyticsHandler::Awake() {
    // A live handler keeps its place (a copy in a reloaded scene must not take over).
    if (!Instance()) Live() = engine::Ref<AnalyticsHandler>(this);
}

// A copy that never took the place must not clear the live handler's reference.
void AnalyticsHandler::OnDestroy() {
    if (Live().Get() == this) Live() = engine::Ref<AnalyticsHandler>();
}

void AnalyticsHandler::InitializeAnalytics() {
    if (StartInit) return;
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance())
        ads->SetStatus2("Analytics_Initializing");
    // Set before the check is requested, because a callback that fails at once resets it and a
    // later assignment would undo that.
    StartInit = true;
    const engine::Ref<AnalyticsHandler> self(this);
    engine::SdkModule::Current()->eventAnalytics().CheckAndFixDependencies([self](bool available) {
        AnalyticsHandler* h = self.Get();
        if (!h) return;
        if (available) {
            h->SetUserConsent();
            return;
        }
        // Allows another attempt. Mediation has not been started on this path; AnalyticsReady is
        // still false, so the ad manager's Retry can come back here.
        h->StartInit = false;
        spdlog::error(
            "Analytics start-up failed: the event analytics SDK's dependencies are "
            "not available");
    });
}

void AnalyticsHandler::SetUserConsent() {
    engine::SdkModule::Current()->eventAnalytics().SetConsent({{"ad_storage", true},
                                                               {"analytics_storage", true},
                                                               {"ad_user_data", true},
                                                               {"ad_personalization", true}});
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance())
        ads->SetStatus2("Analytics_Initialized");
    // Collection and mediation start only in wait, one second later.
    Invoke("wait", 1.0f);
    spdlog::info("Consent values set successfully.");
}

void AnalyticsHandler::wait() {
    engine::SdkModule::Current()->eventAnalytics().SetAnalyticsCollectionEnabled(true);
    analyticsInitialized = true;
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) {
        // Set before mediation starts: from here CanSend may pass events, and Retry no longer
        // re-enters the analytics stage. Without a live ad manager collection is still on, but
        // mediation is not started from here.
        ads->AnalyticsReady = true;
        ads->StartMediation();
    }
    spdlog::info("Analytics: the wait has ended; collection is on");
}

}  // namespace zelvo::game
