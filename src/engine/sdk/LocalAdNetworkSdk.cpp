/*
 * Answers start-up through the module's timer, with adapter states built when the delay ends.
 */
#include "engine/sdk/LocalAdNetworkSdk.h"

#include "engine/sdk/SdkModule.h"

namespace zelvo::engine {

void LocalAdNetworkSdk::Initialize(Initialized done) {
    ++calls_;
    module_.After(module_.settings().initLatency, [this, done = std::move(done)] {
        // Read inside the callback, so a device that comes online during the delay is reported
        // ready.
        const bool online = SdkModule::Online();
        std::vector<AdapterStatus> adapters = {
            {ownAdapterName(), online, online ? "" : "no internet connection"},
            {"ZelvoLocalMediationAdapter", true, ""},
        };
        if (done) done(adapters);
    });
}

}  // namespace zelvo::engine
