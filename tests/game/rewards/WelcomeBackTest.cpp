// The welcome-back bonus in the real gameplay scene: not on the very first start, then at the
// first start of every app run, paid once per showing.
#include <gtest/gtest.h>

#include "game/level/AppLaunch.h"
#include "game/rewards/RewardsWorld.h"

namespace zelvo::game::test {
namespace {

const std::string kPanel = "/Panels/WelcomebackPanel";

TEST(WelcomeBack, NotOnTheFirstRunEver) {
    RewardsWorld w;
    w.Visit();
    w.Seconds(1.0f);
    EXPECT_FALSE(w.Active(kPanel));
    EXPECT_EQ(w.Pref(PrefKeys::kWelcomeback), 1);
}

TEST(WelcomeBack, TheNextRunPaysTheBonusOnceAndOnlyAtItsFirstStart) {
    RewardsWorld w;  // a later app run: the game has been played before
    w.SetPref(PrefKeys::kWelcomeback, 1);
    w.SetPref(PrefKeys::kCoins, 20);
    w.Visit();
    w.Seconds(1.0f);
    ASSERT_TRUE(w.Active(kPanel));
    ASSERT_TRUE(w.Active(kPanel + "/Card/ClaimButton"));
    ASSERT_TRUE(w.Press(kPanel + "/Card/ClaimButton"));
    EXPECT_FALSE(w.Active(kPanel + "/Card/ClaimButton")) << "one claim per showing";
    w.Seconds(2.2f);
    EXPECT_EQ(w.Coins(), 20);
    w.Seconds(0.3f);
    EXPECT_EQ(w.Coins(), 170);
    EXPECT_EQ(w.TextOf("/WalletCanvas/Coins/Value"), "170");
    EXPECT_TRUE(w.Active(kPanel));
    w.Seconds(0.8f);
    EXPECT_FALSE(w.Active(kPanel));

    // The next level of the same run: no panel.
    w.lm()->Restart();
    w.Seconds(2.0f);
    EXPECT_FALSE(w.Active(kPanel));
    EXPECT_EQ(w.Coins(), 170);
}

}  // namespace
}  // namespace zelvo::game::test
