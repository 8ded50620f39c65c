// The daily reward in the real gameplay scene: the countdown to 4 hours after the last claim
// for a table of stored times (including none and a malformed one), and the claim through the
// daily-rewards stand-in, its panel and the game's claim handler.
#include <gtest/gtest.h>

#include "engine/device/DateTime.h"
#include "engine/device/DeviceModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/RewardsWorld.h"

namespace zelvo::game::test {
namespace {

using engine::DateTime;

const std::string kPanel = "/Panels/DailyPanel";
const std::string kCard = kPanel + "/Card";

// Turns a table entry into a DateTime. The check is non-fatal, so a bad literal is reported with
// its text and the test carries on with a default-constructed time; look at that failure first
// when later ones follow it.
DateTime At(const std::string& text) {
    DateTime t;
    EXPECT_TRUE(DateTime::TryParseRoundTrip(text, t)) << text;
    return t;
}

std::string Message(const std::string& hhmmss) {
    return "Come back in " + hhmmss + " for your next reward";
}

// One row of the countdown table. The last claim stays raw text because it goes into the prefs as
// it is, which lets a row hold an empty or unparsable value. The two expected strings are only the
// hh:mm:ss part that Message wraps.
struct Case {
    const char* what;
    const char* now;
    const char* lastClaim;  // as stored
    const char* atStart;
    const char* after90s;
};

// The expected countdown is 4 hours minus the time since the last claim, held between 0 and 4
// hours. For the row across midnight, 23:45 to 00:30 is 45 minutes, so 03:15:00 is left, and
// 03:13:30 after another 90 s.
TEST(DailyReward, CountdownForEveryKindOfStoredTime) {
    // Offsets count: 08:00 at +00:00 is 09:00 at +01:00, one hour before now. A claim time that
    // lies ahead of now shows the full 4 hours and stays there, while an empty or malformed one
    // means no wait at all.
    const Case cases[] = {
        {"an hour ago", "2026-12-24T10:00:00.0000000+01:00", "2026-12-24T09:00:00.0000000+01:00",
         "03:00:00", "02:58:30"},
        {"across midnight", "2026-12-25T00:30:00.0000000+01:00",
         "2026-12-24T23:45:00.0000000+01:00", "03:15:00", "03:13:30"},
        {"in another time zone", "2026-12-24T10:00:00.0000000+01:00",
         "2026-12-24T08:00:00.0000000+00:00", "03:00:00", "02:58:30"},
        {"the wait is over", "2026-12-24T10:00:00.0000000+01:00",
         "2026-12-24T04:30:00.0000000+01:00", "00:00:00", "00:00:00"},
        {"89 s before the end", "2026-12-24T10:00:00.0000000+01:00",
         "2026-12-24T06:01:29.0000000+01:00", "00:01:29", "00:00:00"},
        {"the clock was set back", "2026-12-24T10:00:00.0000000+01:00",
         "2026-12-24T12:00:00.0000000+01:00", "04:00:00", "04:00:00"},
        {"far in the future", "2026-12-24T10:00:00.0000000+01:00",
         "9999-12-30T00:00:00.0000000+00:00", "04:00:00", "04:00:00"},
        {"never claimed", "2026-12-24T10:00:00.0000000+01:00", "", "00:00:00", "00:00:00"},
        {"malformed", "2026-12-24T10:00:00.0000000+01:00", "yesterday, 9 pm", "00:00:00",
         "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RewardsWorld w;
        engine::DeviceModule::Current()->SetFixedNow(At(c.now));
        engine::PlayerPrefs::SetString(PrefKeys::kLastRewardTime, c.lastClaim);
        w.Visit();
        engine::GameObject* clock = w.engine.activeScene()->CreateObject("Clock");
        auto* text = clock->AddComponent<engine::Text>();
        auto* manager = clock->AddComponent<DailyRewardManager>();
        // The label is assigned before the first frame runs, so the manager has somewhere to write
        // when that frame shows the starting value.
        manager->remainingTime = text;
        w.engine.Frame();
        EXPECT_EQ(text->text(), Message(c.atStart));
        w.Seconds(90.0f);
        EXPECT_EQ(text->text(), Message(c.after90s));
    }
}

TEST(DailyReward, AClaimAddsThePrizeStoresTheTimeAndStartsTheCountdown) {
    RewardsWorld w;
    const DateTime now = At("2026-12-24T23:00:00.0000000+01:00");
    engine::DeviceModule::Current()->SetFixedNow(now);
    w.VisitStartScreen();
    ASSERT_TRUE(w.Press("/MainCanvas/DailyButton"));
    w.engine.Frame();
    ASSERT_TRUE(w.Active(kPanel));
    EXPECT_TRUE(w.Active(kCard + "/Days/Day1/Today"));
    EXPECT_EQ(w.TextOf(kCard + "/Days/Day1/Prize"), "20");
    EXPECT_FALSE(w.Active(kCard + "/Wait"));

    ASSERT_TRUE(w.Press(kCard + "/ClaimButton"));
    w.engine.Frame();
    EXPECT_EQ(w.Pref(PrefKeys::kMyRewardKey), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetString(PrefKeys::kLastRewardTime), now.ToRoundTrip());
    // Pins the text format itself: the offset and all seven fractional digits must survive, since
    // the comparison above would also pass if both sides were written wrongly.
    EXPECT_EQ(now.ToRoundTrip(), "2026-12-24T23:00:00.0000000+01:00");
    EXPECT_TRUE(w.Active(kCard + "/Days/Day1/Done"));
    EXPECT_FALSE(w.Active(kCard + "/ClaimButton")) << "one claim per wait";
    ASSERT_TRUE(w.Active(kCard + "/Wait"));
    EXPECT_EQ(w.TextOf(kCard + "/Wait/Countdown"), Message("04:00:00"));
    w.Seconds(2.0f);
    EXPECT_EQ(w.TextOf(kCard + "/Wait/Countdown"), Message("03:59:58"));

    // Closed, and back past midnight four hours later: day 2 is open.
    ASSERT_TRUE(w.Press(kCard + "/CloseButton"));
    // Jumps 14400 s on from the claim, from 23:00 to 03:00 the next day, instead of simulating the
    // wait frame by frame.
    engine::DeviceModule::Current()->SetFixedNow(now.AddSeconds(4 * 3600.0));
    ASSERT_TRUE(w.Press("/MainCanvas/DailyButton"));
    w.engine.Frame();
    EXPECT_TRUE(w.Active(kCard + "/Days/Day2/Today"));
    ASSERT_TRUE(w.Press(kCard + "/ClaimButton"));
    // The claimed total accumulates under one key: day 2 adds its 40 to the 20 of day 1, giving
    // 60.
    EXPECT_EQ(w.Pref(PrefKeys::kMyRewardKey), 20 + 40);
}

}  // namespace
}  // namespace zelvo::game::test
