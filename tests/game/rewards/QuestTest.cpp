// The quests in the real gameplay scene: only after the gift box of a level whose next index
// is a multiple of 3; three coins win 100 coins, three skips 10 skips, a mixed set gives way
// to the complete panel 2 s after the third icon; a fourth tap is refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/Random.h"
#include "engine/ui/Button.h"
#include "game/rewards/QuestManager.h"
#include "game/rewards/RewardsWorld.h"

namespace zelvo::game::test {
namespace {

const std::string kComplete = "/Panels/CompletePanel";
const std::string kGift = kComplete + "/GiftPanel";
const std::string kQuest = kComplete + "/QuestPanel";
const std::string kTiles = kQuest + "/Card/Tiles/Tile";

struct QuestWorld : RewardsWorld {
    // Finishes level index `level` and declines the gift box.
    void FinishAndDecline(int level) {
        SetPref(PrefKeys::kCurrentLevel, level);
        VisitStartScreen();
        lm()->InitComplete();
        Seconds(4.5f);
        ASSERT_TRUE(Press(kGift + "/Card/NoThanksButton"));
        engine.Frame();
    }
    QuestManager* quest() { return Find(kQuest)->GetComponent<QuestManager>(); }
    // Opens three tiles with the given seed and waits for the icons to land; returns the
    // revealed kinds, "c" for a coin and "s" for a skip, in tile order.
    std::string OpenThree(std::uint64_t seed) {
        engine::Random::InitState(seed);
        for (int i : {0, 4, 8}) EXPECT_TRUE(Press(kTiles + std::to_string(i)));
        Seconds(2.8f);
        std::string kinds;
        for (int i : {0, 4, 8}) {
            const std::string tile = kTiles + std::to_string(i);
            kinds += ActiveSelf(tile + "/Coin") ? "c" : (ActiveSelf(tile + "/Skip") ? "s" : "?");
        }
        return kinds;
    }
};

TEST(Quests, OnlyAfterLevelsWhoseNextIndexIsAMultipleOfThree) {
    for (int level : {2, 5, 8}) {
        SCOPED_TRACE("level index " + std::to_string(level));
        QuestWorld w;
        w.FinishAndDecline(level);
        EXPECT_TRUE(w.Active(kQuest));
        EXPECT_TRUE(w.Active(kQuest + "/Card/NoThanksButton")) << "a way out without playing";
    }
    for (int level : {0, 3, 4}) {
        SCOPED_TRACE("level index " + std::to_string(level));
        QuestWorld w;
        w.FinishAndDecline(level);
        EXPECT_FALSE(w.Active(kQuest));
        EXPECT_TRUE(w.Active(kComplete + "/Content/Card/NextButton"));
    }
}

struct Mix {
    std::uint64_t seed;
    const char* kinds;
};

TEST(Quests, EachMixOfPicksPaysWhatItShows) {
    // Seeds whose three draws give these picks (the test says so if they no longer do).
    for (const Mix& m :
         {Mix{43, "ccc"}, Mix{2, "sss"}, Mix{1, "ccs"}, Mix{5, "scc"}, Mix{7, "ssc"}}) {
        SCOPED_TRACE(m.kinds);
        QuestWorld w;
        w.FinishAndDecline(2);
        ASSERT_EQ(w.OpenThree(m.seed), m.kinds);
        const std::string picks = m.kinds;
        const int coins = static_cast<int>(std::count(picks.begin(), picks.end(), 'c'));
        const std::string slots = kQuest + "/Card/Slots/";
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(w.Active(slots + "CoinSlot" + std::to_string(k) + "/Coin"), k < coins);
            EXPECT_EQ(w.Active(slots + "SkipSlot" + std::to_string(k) + "/Skip"), k < 3 - coins);
        }
        // A fourth tap in the same showing is refused.
        w.quest()->OnQuestButton(1);
        EXPECT_EQ(w.quest()->countClick, 3);
        EXPECT_TRUE(w.ActiveSelf(kTiles + "1/LockGroup/Lock"));
        EXPECT_TRUE(w.Active(kQuest + "/Card/ContinueButton"));

        w.Seconds(1.5f);
        EXPECT_TRUE(w.Active(kQuest));
        w.Seconds(0.6f);
        if (picks == "ccc") {
            EXPECT_TRUE(w.Active("/Panels/GetCoinsPanel"));
            EXPECT_EQ(w.TextOf("/Panels/GetCoinsPanel/Card/Amount"), "100");
            EXPECT_EQ(w.Pref(PrefKeys::kReward), 100);
            EXPECT_TRUE(w.Active(kQuest + "/Card/CoinsText"));
            EXPECT_TRUE(w.Active(kQuest)) << "the panel stays until CONTINUE";
        } else if (picks == "sss") {
            EXPECT_TRUE(w.Active("/Panels/GetSkipsPanel"));
            EXPECT_EQ(w.TextOf("/Panels/GetSkipsPanel/Card/Amount"), "10");
            EXPECT_FALSE(w.Active("/Panels/GetCoinsPanel"));
            EXPECT_TRUE(w.Active(kQuest));
        } else {
            EXPECT_FALSE(w.Active("/Panels/GetCoinsPanel"));
            EXPECT_FALSE(w.Active("/Panels/GetSkipsPanel"));
            EXPECT_FALSE(w.Active(kQuest)) << "a mixed set gives way 2 s after the third icon";
            EXPECT_TRUE(w.Active(kComplete + "/Content/Card/NextButton"));
        }
        if (w.Active(kQuest)) {
            ASSERT_TRUE(w.Press(kQuest + "/Card/ContinueButton"));
            EXPECT_FALSE(w.Active(kQuest));
            EXPECT_TRUE(w.Active(kComplete + "/Content/Card/NextButton"));
        }
    }
}

}  // namespace
}  // namespace zelvo::game::test
