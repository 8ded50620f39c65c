#pragma once
// The ad mediation SDK as the game sees it: start-up, rewarded-video loads that may not
// fill, showing a loaded video, and the notifications of a shown video (displayed, reward,
// hidden, revenue paid). Each notification has one handler: setting it again replaces it,
// so subscribing on every request never delivers a notification twice.
#include <functional>
#include <string>

namespace zelvo::engine {

class MediationSdk {
public:
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string networkName;
        double revenue = 0.0;  // USD for this impression
    };
    using AdEvent = std::function<void(const std::string& adUnitId, const AdInfo& info)>;

    virtual ~MediationSdk() = default;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) = 0;
    virtual void Initialize(std::function<void()> ready) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const char* platformName() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    virtual void OnRewardedAdReceivedReward(AdEvent handler) = 0;
    virtual void OnRewardedAdHidden(AdEvent handler) = 0;
    virtual void OnRewardedAdDisplayed(AdEvent handler) = 0;
    virtual void OnRewardedAdRevenuePaid(AdEvent handler) = 0;
};

}  // namespace zelvo::engine
