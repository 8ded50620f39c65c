#include "game/analytics/InitializeGameServices.h"

#include <spdlog/spdlog.h>

#include "engine/core/Reflection.h"
#include "engine/sdk/GameServicesSdk.h"
#include "engine/sdk/SdkModule.h"

namespace zelvo::game {

ZELVO_COMPONENT(InitializeGameServices, engine::Component) { ZELVO_FIELDS(environment); }

void InitializeGameServices::Awake() {
    // The environment is a setting ("production" unless the settings say otherwise).
    environment = engine::SdkModule::Current()->settings().gameServicesEnvironment;
}

void InitializeGameServices::Start() {
    engine::SdkModule* sdk = engine::SdkModule::Current();
    sdk->gameServices().Initialize(environment, [](const std::string& error) {
        // A failed start-up changes nothing for the game.
        if (!error.empty()) spdlog::debug("game services: {}", error);
    });
}

}  // namespace zelvo::game
