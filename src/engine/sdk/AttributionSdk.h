#pragma once
// The attribution analytics SDK as the game sees it: start-up with an application key,
// deep links, and the ad-impression revenue records.
#include <functional>
#include <map>
#include <string>

namespace zelvo::engine {

class AttributionSdk {
public:
    using Data = std::map<std::string, std::string>;
    struct Config {
        bool debug = false;
        bool enableLog = true;
        bool gdprArea = false, coppa = false, kidsApp = false, enable2G = false;
        bool deferredDeeplink = false;
        int attAuthorizationWaitingInterval = 120;
        std::string customAdvertisingId;  // empty: none of its own
        // Partner-advertising block of the mini-game parameters.
        long partnerActionSetId = 0;
        bool reportToPartner = false, partnerInit = false;
        std::function<void(int code, const Data& attribution)> attributionCallback;
        std::function<void(int code)> initSuccessCallback;
    };
    struct AdImpression {
        std::string adPlatform, mediationPlatform, appId, adUnitId;
        int adType = 1;  // 1: rewarded video
        double ecpm = 0.0;
        std::string currency = "USD";
        bool rendered = true;
    };

    virtual ~AttributionSdk() = default;
    virtual void RegisterDeeplinkCallback(std::function<void(int code, const Data&)> cb) = 0;
    virtual void HandleSchemeUrl(const std::string& url) = 0;
    virtual void PreInit(const std::string& appKey) = 0;
    virtual void Init(const std::string& appKey, const Config& config) = 0;
    virtual void TrackAdImpression(const AdImpression& impression) = 0;
    virtual const char* successText() const = 0;
};

}  // namespace zelvo::engine
