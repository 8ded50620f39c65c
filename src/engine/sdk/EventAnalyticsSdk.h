#pragma once
// The event analytics SDK as the game sees it: a dependency check before start-up, the
// player's consent, the collection switch and named events.
#include <functional>
#include <map>
#include <string>

namespace zelvo::engine {

class EventAnalyticsSdk {
public:
    virtual ~EventAnalyticsSdk() = default;
    // `done(true)` when the SDK's dependencies are available.
    virtual void CheckAndFixDependencies(std::function<void(bool available)> done) = 0;
    // Consent types ("ad_storage", "analytics_storage", "ad_user_data",
    // "ad_personalization") to granted (true) or denied.
    virtual void SetConsent(const std::map<std::string, bool>& consent) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace zelvo::engine
