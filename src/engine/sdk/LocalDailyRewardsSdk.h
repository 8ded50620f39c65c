#pragma once
// The daily-rewards component's local stand-in: seven daily prizes claimed in turn (after the
// seventh the calendar starts over), the next one claimable `kHoursBetweenClaims` hours after
// the last claim by the device clock. It keeps the last claim under "LastRewardTime" and the
// day claimed under "DailyRewardsDay" in the preference store. A missing or malformed claim
// time counts as none, and one ahead of the clock holds no prize back.
#include <vector>

#include "engine/device/DateTime.h"
#include "engine/sdk/DailyRewardsSdk.h"

namespace zelvo::engine {

class LocalDailyRewardsSdk : public DailyRewardsSdk {
public:
    static constexpr const char* kLastRewardTimeKey = "LastRewardTime";
    static constexpr const char* kDayKey = "DailyRewardsDay";
    static constexpr double kHoursBetweenClaims = 4.0;

    LocalDailyRewardsSdk();

    const std::vector<int>& prizes() const override { return prizes_; }
    int nextDay() const override;
    bool CanClaim() const override;
    int Claim() override;
    void AddClaimListener(const void* owner, ClaimListener listener) override;
    void RemoveClaimListener(const void* owner) override;

    // Seconds until the next claim (0 when it can be claimed now).
    double SecondsUntilNextClaim() const;

private:
    bool LastClaim(DateTime& out) const;

    struct Listener {
        const void* owner;
        ClaimListener fn;
    };
    std::vector<int> prizes_;
    std::vector<Listener> listeners_;
};

}  // namespace zelvo::engine
