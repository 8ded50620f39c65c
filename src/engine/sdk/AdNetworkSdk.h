#pragma once
// The ad network SDK as the game sees it: one asynchronous start-up that reports the state
// of each mediation adapter.
#include <functional>
#include <string>
#include <vector>

namespace zelvo::engine {

class AdNetworkSdk {
public:
    struct AdapterStatus {
        std::string name;
        bool ready = false;
        std::string description;
    };
    using Initialized = std::function<void(const std::vector<AdapterStatus>& adapters)>;

    virtual ~AdNetworkSdk() = default;
    virtual void Initialize(Initialized done) = 0;
    // The adapter of the network itself among the reported ones.
    virtual const char* ownAdapterName() const = 0;
};

}  // namespace zelvo::engine
