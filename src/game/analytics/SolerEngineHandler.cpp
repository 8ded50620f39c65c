/*
 * Hands the attribution SDK its key, configuration and callbacks in one pass. Awake fills the key,
 * OnEnable sets the timer, and InitSDK runs when it fires: it registers the deep-link callback and
 * passes on the launch address before PreInit and Init. The SDK's answers come back through
 * callbacks that hold a Ref to this component and end in the log; the start-up answer also sets
 * the label.
 */
#include "game/analytics/SolerEngineHandler.h"

#include <spdlog/spdlog.h>

#include "engine/core/Reflection.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/SdkModule.h"
#include "engine/ui/Text.h"

namespace zelvo::game {

ZELVO_COMPONENT(SolerEngineHandler, engine::Component) {
    ZELVO_FIELDS(Solertext);
    ZELVO_OPS(InitSDK, handleSchemeUrl, initSuccessCallback);
}

namespace {
engine::AttributionSdk& Sdk() { return engine::SdkModule::Current()->attribution(); }
}  // namespace

void SolerEngineHandler::Awake() {
    // Only an empty key is filled, so one set beforehand is kept; the key has to be in place
    // before the timer reaches InitSDK.
    if (AppKey.empty()) AppKey = engine::SdkModule::Current()->settings().attributionAppKey;
}

void SolerEngineHandler::OnEnable() { Invoke("InitSDK", 2.0f); }

void SolerEngineHandler::InitSDK() {
    spdlog::info("{} init click", kLogPrefix);
    engine::AttributionSdk::Config config;
    config.partnerActionSetId = 1234567;
    config.reportToPartner = true;
    config.partnerInit = true;
    config.debug = false;
    config.enableLog = true;
    config.gdprArea = config.coppa = config.kidsApp = config.enable2G = false;
    config.deferredDeeplink = false;
    config.attAuthorizationWaitingInterval = 120;
    // A callback may arrive after this component is gone, so each keeps a Ref instead of the raw
    // pointer and does nothing when Get returns null.
    const engine::Ref<SolerEngineHandler> self(this);
    config.attributionCallback = [self](int code, const engine::AttributionSdk::Data& data) {
        if (SolerEngineHandler* h = self.Get()) h->attributionCallback(code, data);
    };
    config.initSuccessCallback = [self](int code) {
        if (SolerEngineHandler* h = self.Get()) h->initSuccessCallback(code);
    };
    Sdk().RegisterDeeplinkCallback([self](int code, const engine::AttributionSdk::Data& data) {
        if (SolerEngineHandler* h = self.Get()) h->deeplinkCallback(code, data);
    });
    // A desktop launch has no launch address.
    handleSchemeUrl("");
    Sdk().PreInit(AppKey);
    Sdk().Init(AppKey, config);
}

void SolerEngineHandler::handleSchemeUrl(const std::string& url) { Sdk().HandleSchemeUrl(url); }

void SolerEngineHandler::deeplinkCallback(int code,
                                          const std::map<std::string, std::string>& data) {
    nlohmann::json j(data);
    spdlog::info("{}{} {}", kLogPrefix, code, j.dump());
}

void SolerEngineHandler::attributionCallback(
    int code, const std::map<std::string, std::string>& attribution) {
    spdlog::info("{} errorCode : {}", kLogPrefix, code);
    // Code 0 is the success case; for other codes the data is not read and just the code is
    // logged.
    if (code != 0) return;
    for (const auto& [key, value] : attribution) {
        spdlog::info("{} attribution : {} = {}", kLogPrefix, key, value);
    }
}

void SolerEngineHandler::initSuccessCallback(int code) {
    spdlog::info("{}initSuccessCallback  code : {}", kLogPrefix, code);
    if (engine::Text* label = Solertext.Get()) label->SetText(Sdk().successText());
}

}  // namespace zelvo::game
