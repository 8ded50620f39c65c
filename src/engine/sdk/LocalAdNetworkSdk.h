#pragma once
// The ad network SDK's local stand-in: start-up takes `ads.init_latency` and reports its own
// adapter (ready only while the device is online) and the mediation adapter.
#include "engine/sdk/AdNetworkSdk.h"

namespace zelvo::engine {

class SdkModule;

class LocalAdNetworkSdk : public AdNetworkSdk {
public:
    explicit LocalAdNetworkSdk(SdkModule& module) : module_(module) {}
    void Initialize(Initialized done) override;
    const char* ownAdapterName() const override { return "ZelvoLocalAds"; }
    int initializeCalls() const { return calls_; }

private:
    SdkModule& module_;
    int calls_ = 0;
};

}  // namespace zelvo::engine
