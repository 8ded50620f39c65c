/*
 * Builds numbered event names and sends them if analytics can take them at that moment. LogEvent
 * asks CanSend on each call, so events before AnalyticsHandler::wait sets AnalyticsReady are lost.
 */
#include "game/analytics/AnalyticsEvents.h"

#include <spdlog/spdlog.h>

#include "engine/device/Reachability.h"
#include "engine/sdk/EventAnalyticsSdk.h"
#include "engine/sdk/SdkModule.h"
#include "game/ads/AdmobAdsManager.h"

namespace zelvo::game {

std::string AnalyticsEvents::EventName(std::string_view baseName, int number) {
    return std::string(baseName) + std::to_string(number);
}

bool AnalyticsEvents::CanSend() {
    AdmobAdsManager* ads = AdmobAdsManager::Instance();
    return ads && ads->AnalyticsReady &&
           engine::Reachability::Current() != engine::Reachability::NotReachable;
}

bool AnalyticsEvents::LogEvent(std::string_view baseName, int number) {
    // Built before the test so that the drop message can name the event.
    const std::string name = EventName(baseName, number);
    if (!CanSend()) {
        spdlog::debug("Analytics event {} dropped", name);
        return false;
    }
    engine::SdkModule::Current()->eventAnalytics().LogEvent(name);
    return true;
}

}  // namespace zelvo::game
