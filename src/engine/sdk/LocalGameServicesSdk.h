#pragma once
// The game-services core's local stand-in: start-up answers after a short latency, with an
// error when `analytics.game_services_fail` is set.
#include <string>

#include "engine/sdk/GameServicesSdk.h"

namespace zelvo::engine {

class SdkModule;

class LocalGameServicesSdk : public GameServicesSdk {
public:
    explicit LocalGameServicesSdk(SdkModule& module) : module_(module) {}
    void Initialize(const std::string& environment,
                    std::function<void(const std::string& error)> done) override;
    int initializeCalls() const { return calls_; }
    const std::string& environment() const { return environment_; }

private:
    SdkModule& module_;
    int calls_ = 0;
    std::string environment_;
};

}  // namespace zelvo::engine
