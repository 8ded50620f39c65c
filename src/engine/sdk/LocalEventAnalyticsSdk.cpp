/*
 * Holds consent, the collection switch and accepted events in memory and mirrors them to the
 * module's log. Only the dependency check is delayed; the other calls take effect at once.
 */
#include "engine/sdk/LocalEventAnalyticsSdk.h"

#include <spdlog/spdlog.h>

#include "engine/sdk/SdkModule.h"

namespace zelvo::engine {

void LocalEventAnalyticsSdk::CheckAndFixDependencies(std::function<void(bool available)> done) {
    ++checks_;
    // The outcome is fixed at the call, so changing the script during the delay affects later
    // checks only.
    const bool fail = scriptedFail_.value_or(module_.settings().analyticsDependenciesFail);
    module_.After(module_.settings().analyticsLatency, [this, fail, done = std::move(done)] {
        module_.Record(kSdkName, "dependency_check", {{"available", !fail}});
        if (done) done(!fail);
    });
}

void LocalEventAnalyticsSdk::SetConsent(const std::map<std::string, bool>& consent) {
    // Merged, not replaced: after {ad_storage: true}, a call with {analytics_storage: false}
    // leaves both types set, and the record below lists both.
    for (const auto& [type, granted] : consent) consent_[type] = granted;
    Json fields = Json::object();
    for (const auto& [type, granted] : consent_) fields[type] = granted ? "granted" : "denied";
    module_.Record(kSdkName, "consent", std::move(fields));
}

void LocalEventAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    module_.Record(kSdkName, "collection", {{"enabled", enabled}});
}

void LocalEventAnalyticsSdk::LogEvent(const std::string& name) {
    // Collection starts off, and a dropped event reaches neither events_ nor the log.
    if (!collecting_) {
        spdlog::debug("event analytics: {} dropped (collection is off)", name);
        return;
    }
    events_.push_back(name);
    module_.Record(kSdkName, name);
}

}  // namespace zelvo::engine
