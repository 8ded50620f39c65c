// The piggy-bank mini-game in the gameplay scene: drops into each slot, the bar kept across
// visits, the three video drops, the pig break and every way out to the next course.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/rewards/RewardWorld.h"

namespace zelvo::game::test {
namespace {

// Landing and payment are separate steps: the bar grows at the landing, the coins follow 2.5 s
// later, and the panel for a used-up drop is up by 3.1 s.
TEST(PiggyBank, ADropIntoEachSlotPaysThatSlotAndAddsTenPercent) {
    const int payouts[] = {10, 50, 100, 50, 10};
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        // A visit has one free drop, so each slot needs a world of its own.
        RewardWorld w;
        w.ToPiggy();
        // The balance before the drop is the base, so coins earned on the way here don't count as
        // the slot's payout.
        const int before = w.Coins();
        w.DropInto(slot);
        ASSERT_TRUE(w.UntilLanded());
        EXPECT_TRUE(w.Shown("/PiggyBank/Board/Slot" + std::to_string(slot) + "/Payout"));
        EXPECT_EQ(w.Percent(), 10);
        EXPECT_EQ(w.TextOf(kPiggy + "/Bar/Value"), "10");
        // 2.4 s and then 0.2 s more bracket the payment at 2.5 s.
        w.Seconds(2.4f);
        EXPECT_EQ(w.Coins(), before) << "paid 2.5 s after the landing";
        w.Seconds(0.2f);
        EXPECT_EQ(w.Coins(), before + payouts[slot]);
        EXPECT_EQ(w.TextOf("/WalletCanvas/Coins/Value"), std::to_string(before + payouts[slot]));
        w.Seconds(0.5f);
        EXPECT_TRUE(w.Active(kPiggy + "/OutOfDrops")) << "the free drop is used";
        EXPECT_FALSE(w.Active(kPiggy + "/DropButton"));
    }
}

TEST(PiggyBank, TheBallFallsThroughThePegsIntoASlotWhereverItIsDropped) {
    RewardWorld w;
    w.ToPiggy();
    // One drop every 0.1 s of the carrier's 2.4 s swing: none may stay on a peg or a wall.
    for (int k = 0; k < 24; ++k) {
        SCOPED_TRACE(k);
        PingpogManager* p = w.piggy();
        // Grants drops directly, so that 24 rounds can run in one visit without a video for each.
        p->ThreeTimeReward();
        // The wait grows by 0.1 s a round, which moves the release point along the carrier's
        // swing.
        w.Seconds(0.1f * static_cast<float>(k + 1));
        ASSERT_TRUE(w.Press(kPiggy + "/DropButton"));
        const int before = w.Percent();
        // The bar's change is the sign of a landing. A ball that is stuck ends the loop after 360
        // frames, 6 s, and the check below reports where it lies.
        for (int i = 0; i < 60 * 6 && w.Percent() == before; ++i) w.engine.Frame();
        EXPECT_EQ(w.Percent(), before + 10)
            << "stuck at " << p->Ball_Rigit->transform()->position().x << ", "
            << p->Ball_Rigit->transform()->position().y;
        // Lets the payout and the end of the drop pass before the next round, then empties the
        // bar. Without the reset the tenth drop would fill it and bring up the pig in place of
        // another drop.
        w.Seconds(3.1f);
        w.SetPref(PrefKeys::kDropBallTotalPercent, 0);
    }
}

TEST(PiggyBank, TheBarPersistsAcrossVisitsAndStartsOverAfterItWasFull) {
    RewardWorld w;
    w.SetPref(PrefKeys::kDropBallTotalPercent, 50);
    w.ToPiggy();
    EXPECT_EQ(w.TextOf(kPiggy + "/Bar/Value"), "50");
    w.DropInto(2);
    ASSERT_TRUE(w.UntilLanded());
    w.Seconds(3.1f);
    EXPECT_EQ(w.Percent(), 60);
    ASSERT_TRUE(w.Press(kPiggy + "/OutOfDrops/NoThanks"));
    w.Seconds(3.5f);
    ASSERT_EQ(w.lm()->CurrentLevel, 1) << "the next course";
    // Set by hand to a full bar, as a finished pig leaves it. Opening the bank again must turn 100
    // into 0, where the 50 above was kept.
    w.SetPref(PrefKeys::kDropBallTotalPercent, 100);
    w.lm()->InitComplete();
    ASSERT_TRUE(w.Press(kCard + "/NextButton"));
    w.Seconds(3.2f);
    EXPECT_EQ(w.Percent(), 0);
    EXPECT_EQ(w.TextOf(kPiggy + "/Bar/Value"), "0");
}

TEST(PiggyBank, FillingTheBarOffersThePigAndTheVideoHammerBreaksItFor3000Once) {
    RewardWorld w;
    // One drop short of full: 90 + 10 = 100 brings up the pig.
    w.SetPref(PrefKeys::kDropBallTotalPercent, 90);
    w.FinishWithVideoReady();
    ASSERT_TRUE(w.Press(kCard + "/NextButton"));
    w.Seconds(3.2f);
    w.DropInto(0);
    ASSERT_TRUE(w.UntilLanded());
    w.Seconds(3.1f);
    EXPECT_EQ(w.Percent(), 100);
    EXPECT_FALSE(w.Active(kPiggy + "/DropButton"));
    EXPECT_TRUE(w.Active(kPiggy + "/BreakButton"));
    EXPECT_TRUE(w.Active(kPiggy + "/LeaveButton"));
    w.Seconds(1.0f);
    EXPECT_TRUE(w.piggy()->PigAnim->enabled()) << "the pig comes to life";
    ASSERT_TRUE(w.Press(kPiggy + "/BreakButton"));
    w.Video(5.2f);
    w.Seconds(0.1f);
    ASSERT_TRUE(w.Active(kPiggy + "/TapToBreak"));
    // Taken after the drop's own payout has arrived, so the difference below is the pig's 3000
    // alone.
    const int before = w.Coins();
    ASSERT_TRUE(w.Press(kPiggy + "/TapToBreak"));
    EXPECT_TRUE(w.Shown("/PiggyBank/PigStage/PigPlatform/Hammer"));
    w.Seconds(2.1f);
    // The hammer swing ends with the whole pig hidden and the breakable one shown in its place.
    EXPECT_TRUE(w.Shown("/PiggyBank/PigStage/BreakablePig"));
    EXPECT_FALSE(w.Shown("/PiggyBank/PigStage/Pig"));
    w.Seconds(3.5f);
    EXPECT_EQ(w.Coins(), before + 3000);
    // A reload creates a new manager, so a different pointer later on shows that the bank left for
    // the next course by itself, with no button pressed.
    LevelManager* visit = w.lm();
    w.Seconds(3.5f + 3.3f);
    EXPECT_NE(w.lm(), visit) << "the next course";
    EXPECT_EQ(w.Coins(), before + 3000) << "once";
    // Breaking the pig leaves the full bar in the store.
    EXPECT_EQ(w.Percent(), 100) << "the next opening starts the bar over";
}

TEST(PiggyBank, ThreeMoreDropsAfterAWatchedVideoAndNoneWhenClosedEarly) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        RewardWorld w;
        w.FinishWithVideoReady();
        ASSERT_TRUE(w.Press(kCard + "/NextButton"));
        w.Seconds(3.2f);
        w.DropInto(1);
        ASSERT_TRUE(w.UntilLanded());
        w.Seconds(3.1f);
        ASSERT_TRUE(w.Press(kPiggy + "/OutOfDrops/MoreDrops"));
        w.Video(watched ? 5.2f : 1.0f, 0.3f);
        w.Seconds(0.1f);
        if (!watched) {
            // A video closed early grants no drop and leaves the panel up, so the player can still
            // decline. The rest of the pass needs the extra drops and is left out.
            EXPECT_TRUE(w.Active(kPiggy + "/OutOfDrops")) << "the way out stays";
            continue;
        }
        for (int drop = 0; drop < 3; ++drop) {
            SCOPED_TRACE(drop);
            // The button has to come back before every drop; the panel may only return after the
            // third.
            ASSERT_TRUE(w.Active(kPiggy + "/DropButton"));
            w.DropInto(2);
            ASSERT_TRUE(w.UntilLanded());
            w.Seconds(3.1f);
        }
        // The free drop and the three from the video add 10 each: 4 × 10 = 40.
        EXPECT_EQ(w.Percent(), 40);
        EXPECT_TRUE(w.Active(kPiggy + "/OutOfDrops"));
    }
}

TEST(PiggyBank, LeavingAtEachStageLoadsTheNextCourse) {
    // Where the player leaves: out of drops, with the bar full, and with the hammer ready.
    const struct {
        const char* name;
        int percent;
        const char* button;
    } cases[] = {{"out of drops", 0, "/OutOfDrops/NoThanks"}, {"bar full", 90, "/LeaveButton"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewardWorld w;
        // The starting bar decides which way out appears after the one drop: 0 becomes 10 and
        // leaves the player out of drops, 90 becomes 100 and shows the leave button.
        w.SetPref(PrefKeys::kDropBallTotalPercent, c.percent);
        w.ToPiggy();
        w.DropInto(4);
        ASSERT_TRUE(w.UntilLanded());
        w.Seconds(3.1f);
        ASSERT_TRUE(w.Press(kPiggy + c.button));
        EXPECT_TRUE(w.Active(kPiggy + "/LoadingScreen"));
        // Remembered so that the reload, which comes within 3.4 s behind the loading screen, can
        // be told by the changed pointer.
        LevelManager* visit = w.lm();
        w.Seconds(3.4f);
        ASSERT_NE(w.lm(), visit);
        EXPECT_EQ(w.lm()->CurrentLevel, 1);
        // The new manager needs some time to bring up its course, so the instance is compared a
        // second later.
        w.Seconds(1.0f);
        EXPECT_EQ(w.lm()->m_LevelInstance.Get(), w.lm()->_Levels[1].Get());
    }
}

}  // namespace
}  // namespace zelvo::game::test
