/*
 * Works out the calendar from two stored preferences, the time of the last claim and the day it
 * paid, so progress is read from the store on each query. CanClaim rests on the seconds left, and
 * Claim pays the prize nextDay names, stores both values and then tells the listeners.
 */
#include "engine/sdk/LocalDailyRewardsSdk.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"

namespace zelvo::engine {

LocalDailyRewardsSdk::LocalDailyRewardsSdk() : prizes_{20, 40, 60, 80, 100, 150, 250} {}

bool LocalDailyRewardsSdk::LastClaim(DateTime& out) const {
    return DateTime::TryParseRoundTrip(PlayerPrefs::GetString(kLastRewardTimeKey), out);
}

int LocalDailyRewardsSdk::nextDay() const {
    DateTime last;
    const int day = PlayerPrefs::GetInt(kDayKey, -1);
    // If either stored value is missing or unusable, the calendar starts at day 0.
    if (!LastClaim(last) || day < 0) return 0;
    // With seven prizes, a stored day of 2 gives 3, and 6 gives 7 % 7 = 0.
    return (day + 1) % static_cast<int>(prizes_.size());
}

double LocalDailyRewardsSdk::SecondsUntilNextClaim() const {
    DateTime last;
    if (!LastClaim(last)) return 0.0;
    const double since = DateTime::Now() - last;
    // A claim time ahead of the clock (the clock was set back) holds nothing: waiting for it
    // could take years.
    if (since < 0.0) return 0.0;
    // One hour after a claim this is 14400 - 3600 = 10800 seconds; past four hours the difference
    // is negative and becomes 0.
    return std::max(0.0, kHoursBetweenClaims * 3600.0 - since);
}

bool LocalDailyRewardsSdk::CanClaim() const { return SecondsUntilNextClaim() <= 0.0; }

int LocalDailyRewardsSdk::Claim() {
    if (!CanClaim()) return 0;
    // Must be read before kDayKey is written below, since nextDay derives from it. Both values are
    // stored before the listeners run, so they see the claim as done.
    const int day = nextDay();
    const int amount = prizes_[static_cast<std::size_t>(day)];
    PlayerPrefs::SetString(kLastRewardTimeKey, DateTime::Now().ToRoundTrip());
    PlayerPrefs::SetInt(kDayKey, day);
    spdlog::info("daily rewards: day {} claimed, {}", day + 1, amount);
    const std::vector<Listener> listeners = listeners_;  // a listener may unregister
    for (const Listener& l : listeners) l.fn(amount);
    return amount;
}

void LocalDailyRewardsSdk::AddClaimListener(const void* owner, ClaimListener listener) {
    listeners_.push_back({owner, std::move(listener)});
}

void LocalDailyRewardsSdk::RemoveClaimListener(const void* owner) {
    std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

}  // namespace zelvo::engine
