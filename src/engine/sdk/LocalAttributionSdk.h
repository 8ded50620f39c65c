#pragma once
// The attribution analytics SDK's local stand-in: start-up reports success a moment after
// Init (and an organic attribution); deep links are answered through the deep-link callback;
// ad-impression records go to the analytics log. The application key and the ad unit
// identifier are received, as the real SDK receives them, but never written out.
#include <string>
#include <vector>

#include "engine/sdk/AttributionSdk.h"

namespace zelvo::engine {

class SdkModule;

class LocalAttributionSdk : public AttributionSdk {
public:
    explicit LocalAttributionSdk(SdkModule& module) : module_(module) {}
    void RegisterDeeplinkCallback(std::function<void(int code, const Data&)> cb) override {
        deeplink_ = std::move(cb);
    }
    void HandleSchemeUrl(const std::string& url) override;
    void PreInit(const std::string& appKey) override;
    void Init(const std::string& appKey, const Config& config) override;
    void TrackAdImpression(const AdImpression& impression) override;
    const char* successText() const override { return "Attribution SDK started"; }

    int initCalls() const { return initCalls_; }
    bool appKeyGiven() const { return !appKey_.empty(); }
    const std::vector<AdImpression>& impressions() const { return impressions_; }

    static constexpr const char* kSdkName = "attribution";

private:
    SdkModule& module_;
    std::function<void(int code, const Data&)> deeplink_;
    std::string appKey_;
    int initCalls_ = 0;
    std::vector<AdImpression> impressions_;
};

}  // namespace zelvo::engine
