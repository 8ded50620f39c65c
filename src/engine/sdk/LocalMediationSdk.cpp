/*
 * Simulates rewarded video with a few flags: start-up allows loads, a filled load sets loaded_,
 * and a show clears it again. The overlay's callbacks go through the Notify methods to Send, which
 * posts them to the game's handlers. Refused or failed loads and shows are only logged, so callers
 * learn of them by asking IsRewardedAdReady.
 */
#include "engine/sdk/LocalMediationSdk.h"

#include <spdlog/spdlog.h>

#include "engine/sdk/SdkModule.h"
#include "engine/sdk/SponsoredVideoOverlay.h"

namespace zelvo::engine {

void LocalMediationSdk::Initialize(std::function<void()> ready) {
    if (initialized_) {
        // Posted even though start-up is over, so ready does not run inside Initialize.
        if (ready) module_.Post(std::move(ready));
        return;
    }
    // Queued before the check below, so calls made during start-up share one timer and are all
    // answered.
    if (ready) readyWaiters_.push_back(std::move(ready));
    if (initializing_) return;
    initializing_ = true;
    module_.After(module_.settings().initLatency, [this] {
        initializing_ = false;
        // Set before the waiters run, so a waiter can call LoadRewardedAd straight away.
        initialized_ = true;
        spdlog::info("mediation: started");
        auto waiters = std::move(readyWaiters_);
        readyWaiters_.clear();
        for (auto& w : waiters) w();
    });
}

void LocalMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    ++loadRequests_;
    if (!initialized_) {
        spdlog::info("mediation: rewarded load refused: the SDK has not started");
        return;
    }
    unit_ = adUnitId;
    // One video is held and one load runs at a time; a further request only updates unit_.
    if (loaded_ || loading_) return;
    loading_ = true;
    module_.After(module_.settings().loadLatency, [this] {
        loading_ = false;
        // Checked when the load ends, and before the draw, so an offline load uses no random
        // number. With a fill rate of 0.8, a draw of 0.79 fills and 0.8 does not.
        if (!SdkModule::Online()) {
            spdlog::info("mediation: rewarded load failed: no internet");
        } else if (module_.Draw() >= module_.settings().fillRate) {
            spdlog::info("mediation: rewarded load failed: no fill");
        } else {
            loaded_ = true;
        }
    });
}

bool LocalMediationSdk::IsRewardedAdReady(const std::string& /*adUnitId*/) const {
    return initialized_ && loaded_;
}

void LocalMediationSdk::ShowRewardedAd(const std::string& adUnitId) {
    if (!IsRewardedAdReady(adUnitId)) {
        spdlog::info("mediation: show refused: no rewarded video is loaded");
        return;
    }
    // Refusing here leaves loaded_ set, so the same video can be shown once the device is online.
    if (!SdkModule::Online()) {
        spdlog::info("mediation: show refused: no internet");
        return;
    }
    unit_ = adUnitId;
    loaded_ = false;  // a video is shown once
    ++shows_;
    // The video is used up and counted even with the overlay off.
    if (!overlayEnabled_) return;
    SponsoredVideoOverlay::Callbacks callbacks;
    callbacks.displayed = [this] {
        NotifyDisplayed();
        NotifyRevenuePaid();
    };
    callbacks.rewarded = [this] { NotifyReward(); };
    callbacks.closed = [this] { NotifyHidden(); };
    SponsoredVideoOverlay::Open(module_.settings().videoSeconds,
                                static_cast<int>(module_.Draw() * 1000.0), std::move(callbacks));
}

MediationSdk::AdInfo LocalMediationSdk::Info() const {
    return {unit_, kNetworkName, module_.settings().revenue};
}

void LocalMediationSdk::Send(const AdEvent& handler) {
    if (!handler) return;
    // The details are captured now, so a load or show that changes unit_ before the posted task
    // runs does not alter this notification.
    const AdInfo info = Info();
    module_.Post([handler, info] { handler(info.adUnitIdentifier, info); });
}

void LocalMediationSdk::NotifyReward() { Send(onReward_); }
void LocalMediationSdk::NotifyHidden() { Send(onHidden_); }
void LocalMediationSdk::NotifyDisplayed() { Send(onDisplayed_); }
void LocalMediationSdk::NotifyRevenuePaid() { Send(onRevenue_); }

}  // namespace zelvo::engine
