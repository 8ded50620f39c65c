#pragma once
// Starts the event analytics SDK as one link of the ad manager's start-up chain: dependency
// check, consent (all four types granted), then, 1 s later, collection on, the ad manager's
// analytics-ready flag set and the mediation start-up. At most one start-up at a time; after
// a failure the ad manager's retry can start it again.
#include "engine/core/Component.h"

namespace zelvo::game {

class AnalyticsHandler : public engine::Component {
public:
    // The live handler, or null.
    static AnalyticsHandler* Instance();

    bool analyticsInitialized = false;
    bool StartInit = false;  // a start-up is running or done; cleared again when it fails

    void InitializeAnalytics();
    void SetUserConsent();
    void wait();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zelvo::game
