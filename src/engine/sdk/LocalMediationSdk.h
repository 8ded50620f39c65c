#pragma once
// The mediation SDK's local stand-in. Start-up takes `ads.init_latency`; a rewarded load
// takes `ads.load_latency` and fills with probability `ads.fill_rate` (never while the
// device is offline); a shown video is the sponsored-video overlay: displayed and revenue
// paid when it opens, reward when it has played to its end, hidden when the player closes
// it. Tests can switch the overlay off and send the notifications themselves, in any order.
#include <string>
#include <vector>

#include "engine/sdk/MediationSdk.h"

namespace zelvo::engine {

class SdkModule;

class LocalMediationSdk : public MediationSdk {
public:
    explicit LocalMediationSdk(SdkModule& module) : module_(module) {}

    void SetHasUserConsent(bool consent) override { hasConsent_ = consent; }
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) override {
        testDevices_ = ids;
    }
    void Initialize(std::function<void()> ready) override;
    bool IsInitialized() const override { return initialized_; }
    const char* platformName() const override { return "Zelvo Local Mediation"; }

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    void OnRewardedAdReceivedReward(AdEvent handler) override { onReward_ = std::move(handler); }
    void OnRewardedAdHidden(AdEvent handler) override { onHidden_ = std::move(handler); }
    void OnRewardedAdDisplayed(AdEvent handler) override { onDisplayed_ = std::move(handler); }
    void OnRewardedAdRevenuePaid(AdEvent handler) override { onRevenue_ = std::move(handler); }

    // ---- Scripting (tests) ----------------------------------------------------------------
    // false: ShowRewardedAd opens no overlay and sends nothing; the test sends the
    // notifications below itself.
    void SetOverlayEnabled(bool enabled) { overlayEnabled_ = enabled; }
    // Makes the next IsRewardedAdReady true at once (as if a load had filled).
    void ScriptLoaded() { loaded_ = true; }
    void NotifyReward();
    void NotifyHidden();
    void NotifyDisplayed();
    void NotifyRevenuePaid();

    int loadRequests() const { return loadRequests_; }
    int shows() const { return shows_; }
    bool hasUserConsent() const { return hasConsent_; }
    bool sdkKeyGiven() const { return !sdkKey_.empty(); }
    std::size_t testDeviceCount() const { return testDevices_.size(); }

    static constexpr const char* kNetworkName = "Zelvo Local Ads";

private:
    AdInfo Info() const;
    void Send(const AdEvent& handler);

    SdkModule& module_;
    bool hasConsent_ = false;
    std::string sdkKey_;
    std::vector<std::string> testDevices_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::vector<std::function<void()>> readyWaiters_;
    std::string unit_;  // the unit of the last load or show
    bool loading_ = false;
    bool loaded_ = false;
    bool overlayEnabled_ = true;
    int loadRequests_ = 0;
    int shows_ = 0;
    AdEvent onReward_, onHidden_, onDisplayed_, onRevenue_;
};

}  // namespace zelvo::engine
