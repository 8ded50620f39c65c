/*
 * Keeps the callbacks the game hands over and answers them through the module's queue and timer,
 * not inside the call that caused them. Start-up and ad impressions also leave a record in the
 * module's log, while a deep link goes only to its callback.
 */
#include "engine/sdk/LocalAttributionSdk.h"

#include "engine/sdk/SdkModule.h"

namespace zelvo::engine {

void LocalAttributionSdk::HandleSchemeUrl(const std::string& url) {
    if (url.empty() || !deeplink_) return;
    // The callback is copied into the posted task, so registering another one before the task runs
    // does not change who receives this link.
    auto cb = deeplink_;
    module_.Post([cb, url] { cb(0, {{"url", url}}); });
}

void LocalAttributionSdk::PreInit(const std::string& appKey) { appKey_ = appKey; }

void LocalAttributionSdk::Init(const std::string& appKey, const Config& config) {
    ++initCalls_;
    appKey_ = appKey;
    module_.Record(kSdkName, "init",
                   {{"debug", config.debug},
                    {"log", config.enableLog},
                    {"wait_interval", config.attAuthorizationWaitingInterval}});
    // Copied out because config is only a reference and may be gone when the delay ends.
    auto attribution = config.attributionCallback;
    auto success = config.initSuccessCallback;
    module_.After(0.3, [attribution, success] {
        // Success is reported ahead of the attribution, both with code 0, and either callback may
        // be empty.
        if (success) success(0);
        if (attribution) attribution(0, {{"channel", "organic"}});
    });
}

void LocalAttributionSdk::TrackAdImpression(const AdImpression& impression) {
    impressions_.push_back(impression);
    // The unit identifier stays out of the file: it is a setting of the game's, not data.
    module_.Record(kSdkName, "ad_impression",
                   {{"ad_platform", impression.adPlatform},
                    {"mediation_platform", impression.mediationPlatform},
                    {"app_id", impression.appId},
                    {"ad_type", impression.adType},
                    {"ecpm", impression.ecpm},
                    {"currency", impression.currency},
                    {"rendered", impression.rendered}});
}

}  // namespace zelvo::engine
