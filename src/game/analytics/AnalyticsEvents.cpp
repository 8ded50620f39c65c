#include "game/analytics/AnalyticsEvents.h"

#include <spdlog/spdlog.h>

#include "engine/device/Reachability.h"

namespace zelvo::game {

std::string AnalyticsEvents::EventName(std::string_view baseName, int number) {
    return std::string(baseName) + std::to_string(number);
}

bool AnalyticsEvents::CanSend() {
    // The gate starts with the ad manager: AdmobAdsManager::Instance and its analytics-ready
    // flag (ads integration). The game has no ad manager yet, so there is no instance and
    // every event is dropped; the reachability test below joins once there is one.
    const bool adManagerReady = false;
    return adManagerReady && engine::Reachability::Current() != engine::Reachability::NotReachable;
}

bool AnalyticsEvents::LogEvent(std::string_view baseName, int number) {
    const std::string name = EventName(baseName, number);
    if (!CanSend()) {
        spdlog::debug("Analytics event {} dropped", name);
        return false;
    }
    // The event analytics SDK's log call (analytics start-up) receives `name` here.
    return true;
}

}  // namespace zelvo::game
