// The gift box after a completed level in the real gameplay scene: the 20 % steps kept across
// levels, the video step, the full box opened by video for 500 coins (announced once), the
// decline that goes on to the complete panel or the quests; and the free-coins button.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/rewards/GiftFill.h"
#include "game/rewards/RewardsWorld.h"

namespace zelvo::game::test {
namespace {

const std::string kGift = "/Panels/CompletePanel/GiftPanel";
const std::string kCard = kGift + "/Card";

struct GiftWorld : RewardsWorld {
    GiftFill* gift() {
        engine::GameObject* go = Find(kGift);
        return go ? go->GetComponent<GiftFill>() : nullptr;
    }
    // Finishes the course of level index `level` (the stored index moves on to level + 1).
    void Finish(int level = 0) {
        SetPref(PrefKeys::kCurrentLevel, level);
        VisitStartScreen();
        lm()->InitComplete();
        engine.Frame();
        ASSERT_TRUE(Active(kGift)) << "the gift box opens with the complete panel";
    }
    static float Fill() { return engine::PlayerPrefs::GetFloat(PrefKeys::kFillamount, -1.0f); }
};

TEST(GiftBox, EachCompletedLevelFillsTwentyPercentAndTheDeclineSavesIt) {
    GiftWorld w;
    w.Finish();
    EXPECT_EQ(w.TextOf(kCard + "/Percent"), "0%");
    w.Seconds(2.2f);
    EXPECT_TRUE(w.gift()->filling());
    EXPECT_EQ(w.TextOf(kCard + "/Percent"), "10%") << "5 % a second after a 0.2 s wait";
    EXPECT_FALSE(w.Active(kCard + "/NoThanksButton"));
    w.Seconds(2.2f);
    EXPECT_FALSE(w.gift()->filling());
    EXPECT_EQ(w.TextOf(kCard + "/Percent"), "20%");
    EXPECT_GE(w.Fill(), 0.2f);
    EXPECT_LT(w.Fill(), 0.21f);
    EXPECT_TRUE(w.Active(kCard + "/AccelButton"));
    EXPECT_TRUE(w.Active(kCard + "/NoThanksButton")) << "the way out after 4 s";

    // Declined on level index 1 (not a multiple of 3): the complete panel, the fill kept.
    ASSERT_TRUE(w.Press(kCard + "/NoThanksButton"));
    EXPECT_FALSE(w.Active(kGift));
    EXPECT_TRUE(w.Active("/Panels/CompletePanel/Content/Card/NextButton"));
    EXPECT_GE(w.Fill(), 0.2f);
}

TEST(GiftBox, FromEightyPercentTheBoxFillsUpAndOpensForFiveHundredCoinsOnce) {
    GiftWorld w;
    engine::PlayerPrefs::SetFloat(PrefKeys::kFillamount, 0.8f);
    w.Finish();
    w.Seconds(4.5f);
    EXPECT_EQ(w.TextOf(kCard + "/Percent"), "100%");
    EXPECT_TRUE(w.Active(kCard + "/GetGiftButton"));
    EXPECT_FALSE(w.Active(kCard + "/AccelButton"));
    EXPECT_EQ(w.Fill(), 0.0f) << "a full box starts over";

    w.UntilVideoReady(25);
    ASSERT_TRUE(w.Press(kCard + "/GetGiftButton"));
    w.WatchVideo(5.5f);
    // The reward came in twice (a second report must not schedule a second gift).
    w.gift()->Chk_Coins();
    w.Seconds(2.0f);
    EXPECT_TRUE(w.Active(kCard + "/RewardPanel"));
    EXPECT_EQ(w.TextOf(kCard + "/RewardPanel/Amount/Value"), "500");
    EXPECT_FALSE(w.Active(kCard + "/RewardPanel/ContinueButton")) << "not before the coins";
    w.Seconds(3.0f);
    EXPECT_TRUE(w.Active("/Panels/GetCoinsPanel"));
    EXPECT_EQ(w.TextOf("/Panels/GetCoinsPanel/Card/Amount"), "500");
    EXPECT_EQ(w.Pref(PrefKeys::kReward), 500);
    ASSERT_TRUE(w.Press("/Panels/GetCoinsPanel/Card/CollectButton"));
    w.Seconds(5.0f);
    EXPECT_FALSE(w.Active("/Panels/GetCoinsPanel")) << "announced once";
    // The opened gift has its own way on to the complete panel.
    ASSERT_TRUE(w.Press(kCard + "/RewardPanel/ContinueButton"));
    EXPECT_FALSE(w.Active("/Panels/CompletePanel/GiftPanel"));
    EXPECT_TRUE(w.Active("/Panels/CompletePanel"));
}

TEST(GiftBox, AWatchedVideoAddsTwentyPercentAndAClosedOneNothing) {
    GiftWorld w;
    w.Finish();
    w.Seconds(4.5f);
    ASSERT_GE(w.Fill(), 0.2f);
    w.UntilVideoReady(25);
    const float before = w.Fill();

    ASSERT_TRUE(w.Press(kCard + "/AccelButton"));
    w.WatchVideo(1.0f);
    w.Seconds(4.5f);
    EXPECT_EQ(w.Fill(), before) << "closed early: no step";

    w.UntilVideoReady(25);
    ASSERT_TRUE(w.Press(kCard + "/AccelButton"));
    w.WatchVideo(5.5f);
    w.Seconds(4.5f);
    EXPECT_GE(w.Fill(), before + 0.2f);
    EXPECT_LT(w.Fill(), before + 0.22f);
    EXPECT_EQ(w.TextOf(kCard + "/Percent"), "40%");
}

TEST(GiftBox, FiveLevelsFillTheBox) {
    GiftWorld w;
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        w.Finish(level * 3 + 1);  // never a quest level
        w.Seconds(4.5f);
        ASSERT_TRUE(w.Press(kCard + "/NoThanksButton"));
    }
    // The fifth step filled it: the box started over.
    EXPECT_LT(w.Fill(), 0.05f);
}

TEST(FreeCoins, AWatchedVideoPaysTwiceTheValueAtOnce) {
    RewardsWorld w;
    w.VisitStartScreen();
    w.SetPref(PrefKeys::kCoins, 40);
    w.UntilVideoReady(25);
    ASSERT_TRUE(w.Press("/MainCanvas/FreeCoinsButton"));
    w.Seconds(0.1f);
    EXPECT_TRUE(w.Active("/Panels/Reward")) << "the wait overlay";
    w.WatchVideo(5.5f);
    EXPECT_FALSE(w.Active("/Panels/Reward"));
    EXPECT_EQ(w.Coins(), 40 + 1000);
    EXPECT_EQ(w.TextOf("/WalletCanvas/Coins/Value"), "1040");

    // Closed early: nothing.
    w.UntilVideoReady(25);
    ASSERT_TRUE(w.Press("/MainCanvas/FreeCoinsButton"));
    w.WatchVideo(1.0f);
    w.Seconds(3.0f);
    EXPECT_EQ(w.Coins(), 1040);
}

}  // namespace
}  // namespace zelvo::game::test
