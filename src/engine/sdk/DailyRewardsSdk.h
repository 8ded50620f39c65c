#pragma once
// The daily-rewards component as the game sees it: a calendar of daily prizes, the claim of
// the next one (it writes the time of the claim under "LastRewardTime" in the round-trip
// form "O") and the claim event, whose listeners are told the amount claimed.
#include <functional>
#include <vector>

namespace zelvo::engine {

class DailyRewardsSdk {
public:
    using ClaimListener = std::function<void(int amount)>;

    virtual ~DailyRewardsSdk() = default;
    // The prize of each day of the calendar, day 1 first.
    virtual const std::vector<int>& prizes() const = 0;
    // The day (0 based) whose prize the next claim pays.
    virtual int nextDay() const = 0;
    virtual bool CanClaim() const = 0;
    // Claims the next prize and tells the listeners; 0 when nothing can be claimed now.
    virtual int Claim() = 0;
    // Listeners are told apart by their owner.
    virtual void AddClaimListener(const void* owner, ClaimListener listener) = 0;
    virtual void RemoveClaimListener(const void* owner) = 0;
};

}  // namespace zelvo::engine
