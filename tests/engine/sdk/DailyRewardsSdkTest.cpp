// The daily-rewards stand-in: the calendar claimed in turn and started over after the last
// day, the wait after a claim by the device clock, and the claim times that must not lock it
// (none, malformed, ahead of the clock).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/DateTime.h"
#include "engine/device/DeviceModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/LocalDailyRewardsSdk.h"
#include "engine/sdk/SdkModule.h"

namespace zelvo::engine {
namespace {

struct DailyWorld {
    DailyWorld() : engine(Config()) {
        DateTime::TryParseRoundTrip("2026-12-24T22:00:00.0000000+01:00", start);
        SetClock(0.0);
    }
    static EngineConfig Config() {
        EngineConfig c;
        c.options["prefs"] = ":memory:";
        return c;
    }
    void SetClock(double secondsAfterStart) {
        DeviceModule::Current()->SetFixedNow(start.AddSeconds(secondsAfterStart));
    }
    LocalDailyRewardsSdk& daily() { return SdkModule::Current()->localDailyRewards(); }

    Engine engine;
    DateTime start;
};

TEST(DailyRewardsSdk, ClaimsInTurnAfterEachWaitAndStartsOverAfterTheLastDay) {
    DailyWorld w;
    std::vector<int> paid;
    int owner = 0;
    w.daily().AddClaimListener(&owner, [&](int amount) { paid.push_back(amount); });
    const auto& prizes = w.daily().prizes();
    ASSERT_EQ(prizes.size(), 7u);
    for (std::size_t day = 0; day < prizes.size() + 1; ++day) {
        SCOPED_TRACE("claim " + std::to_string(day + 1));
        w.SetClock(static_cast<double>(day) * 4 * 3600.0);
        ASSERT_TRUE(w.daily().CanClaim());
        EXPECT_EQ(w.daily().nextDay(), static_cast<int>(day % prizes.size()));
        EXPECT_EQ(w.daily().Claim(), prizes[day % prizes.size()]);
        EXPECT_EQ(PlayerPrefs::GetString(LocalDailyRewardsSdk::kLastRewardTimeKey),
                  DateTime::Now().ToRoundTrip());
        // Not again before the wait is over.
        w.SetClock(static_cast<double>(day) * 4 * 3600.0 + 4 * 3600.0 - 1.0);
        EXPECT_FALSE(w.daily().CanClaim());
        EXPECT_EQ(w.daily().Claim(), 0);
        EXPECT_DOUBLE_EQ(w.daily().SecondsUntilNextClaim(), 1.0);
    }
    EXPECT_EQ(paid.size(), prizes.size() + 1);
    EXPECT_EQ(paid.back(), prizes.front());

    w.daily().RemoveClaimListener(&owner);
    w.SetClock(100 * 3600.0);
    w.daily().Claim();
    EXPECT_EQ(paid.size(), prizes.size() + 1) << "a removed listener hears nothing";
}

TEST(DailyRewardsSdk, NoMissingMalformedOrFutureClaimTimeHoldsThePrize) {
    for (const char* stored :
         {"", "not a time", "2026-12-24 21:00", "9999-12-30T00:00:00.0000000Z"}) {
        SCOPED_TRACE(stored);
        DailyWorld w;
        PlayerPrefs::SetString(LocalDailyRewardsSdk::kLastRewardTimeKey, stored);
        PlayerPrefs::SetInt(LocalDailyRewardsSdk::kDayKey, 3);
        // A claim time ahead of the clock (the clock was set back) does not hold the prize.
        EXPECT_TRUE(w.daily().CanClaim());
        EXPECT_EQ(w.daily().SecondsUntilNextClaim(), 0.0);
        const bool valid = std::string(stored).starts_with("9999");
        EXPECT_EQ(w.daily().nextDay(), valid ? 4 : 0) << "without a valid claim: day 1";
        EXPECT_GT(w.daily().Claim(), 0);
        EXPECT_FALSE(w.daily().CanClaim()) << "the claim time is the clock's again";
    }
}

}  // namespace
}  // namespace zelvo::engine
