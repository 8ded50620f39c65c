#pragma once
// The event analytics SDK's local stand-in: the dependency check answers after
// `analytics.latency` (failing when `analytics.dependencies_fail` is set or a test says so);
// consent and events are written to the analytics log. Events sent while collection is off
// are dropped, as the real SDK does before it is switched on.
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/EventAnalyticsSdk.h"

namespace zelvo::engine {

class SdkModule;

class LocalEventAnalyticsSdk : public EventAnalyticsSdk {
public:
    explicit LocalEventAnalyticsSdk(SdkModule& module) : module_(module) {}
    void CheckAndFixDependencies(std::function<void(bool available)> done) override;
    void SetConsent(const std::map<std::string, bool>& consent) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name) override;

    // Scripting (tests): overrides the setting for the next dependency checks.
    void ScriptDependenciesFail(std::optional<bool> fail) { scriptedFail_ = fail; }
    int dependencyChecks() const { return checks_; }
    bool collectionEnabled() const { return collecting_; }
    const std::map<std::string, bool>& consent() const { return consent_; }
    // The names of the events received while collecting, in order.
    const std::vector<std::string>& events() const { return events_; }

    static constexpr const char* kSdkName = "event_analytics";

private:
    SdkModule& module_;
    std::optional<bool> scriptedFail_;
    int checks_ = 0;
    bool collecting_ = false;
    std::map<std::string, bool> consent_;
    std::vector<std::string> events_;
};

}  // namespace zelvo::engine
