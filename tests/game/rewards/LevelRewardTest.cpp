// The level reward in the gameplay scene: the reward counter's payment after its pile, the
// multiplier and the two video offers of the complete panel, the reward of a course played
// beyond the last one, and the level circles.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/RewardAnimationEvent.h"
#include "game/rewards/RewardWorld.h"
#include "game/rewards/rewardSystem.h"
#include "game/state/CoinsManager.h"

namespace zelvo::game::test {
namespace {

// The time scale drops to zero before the wait begins, so a payment counted in game time would
// never arrive here. The wallet is read just before and just after the 2 s mark, and once more
// later for a second payment.
TEST(LevelReward, NextPaysTheRewardOnce2sOfRealTimeAfterThePileAlsoWhilePaused) {
    RewardWorld w;
    w.Finish();
    // Read after the finish, because finishing moves the index on: the amount comes from entry 1,
    // not from the entry of the course just played.
    const int reward = w.lm()->GetLevelReward();
    ASSERT_EQ(reward, w.lm()->LevelsData[1].levelReward) << "the advanced index's entry";
    ASSERT_TRUE(w.Press(kCard + "/NextButton"));
    // The press only stores the amount; the wallet gets it when the counter's wait is over.
    EXPECT_EQ(w.Pref(PrefKeys::kReward), reward);
    EXPECT_TRUE(w.Active("/WalletCanvas/CoinPile")) << "the coins fly";
    engine::Time::SetTimeScale(0.0f);
    // 1.9 s and then 0.2 s more bracket the payment: nothing yet at 1.9 s, all of it by 2.1 s.
    w.Seconds(1.9f);
    EXPECT_EQ(w.Coins(), 0);
    w.Seconds(0.2f);
    EXPECT_EQ(w.Coins(), reward) << "paid in real time, the game paused";
    EXPECT_EQ(w.TextOf("/WalletCanvas/Coins/Value"), std::to_string(reward));
    EXPECT_EQ(w.TextOf("/WalletCanvas/Coins/Gain"), std::to_string(reward));
    engine::Time::SetTimeScale(1.0f);
    // A payment that repeated, or one held back by the pause, would show up here as twice the
    // reward.
    w.Seconds(3.0f);
    EXPECT_EQ(w.Coins(), reward) << "once";
}

TEST(LevelReward, EachCountPaysItsOwnAndSkipsPayTen) {
    RewardWorld w;
    w.Visit();
    w.Seconds(0.5f);
    w.SetPref(PrefKeys::kReward, 40);
    // Both counts are made in the same frame, before either has paid. Each must keep its own
    // payment: 40 + 40 = 80, where a shared pending one would leave 40. The skip count goes to its
    // own key and adds nothing to the coins.
    CoinReward::Instance()->CountCoins(0);
    CoinReward::Instance()->CountCoins(0);
    CoinReward::Instance()->CountSkips(0);
    w.Seconds(2.1f);
    EXPECT_EQ(w.Coins(), 80);
    EXPECT_EQ(w.Pref(PrefKeys::kSkips), CoinsManager::kSkipReward);
    // The pile's last item vanishes 2.7 s after the call.
    engine::GameObject* last = w.Find("/WalletCanvas/CoinPile/Item9");
    ASSERT_NE(last, nullptr);
    // 2.1 s have passed since the calls, so this reaches 2.9 s, just beyond the last item's 2.7 s.
    w.Seconds(0.8f);
    EXPECT_LT(last->transform()->localScale().x, 0.01f);
}

TEST(LevelReward, MultiplierPaysOnlyAfterAWatchedVideoWithTheNeedlesSegment) {
    // Each outcome gets a fresh world, so coins and the changed level reward of the first pass
    // can't reach the second.
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        RewardWorld w;
        w.FinishWithVideoReady();
        w.Seconds(0.2f);
        // Kept from before the claim, since a watched video overwrites the level reward itself and
        // the later checks need the plain amount.
        const int reward = w.lm()->GetLevelReward();
        auto* panel = w.Find(kCard + "/Multiplier")->GetComponent<RewardAnimationEvent>();
        ASSERT_TRUE(w.Press(kCard + "/ClaimButton"));
        // The multiplier may only be read once the needle stands still; a value taken earlier
        // could differ from the one that is paid.
        w.Seconds(2.0f);  // the needle freezes 2 s after the claim
        const int a = panel->a;
        EXPECT_TRUE(a == 2 || a == 3 || a == 5) << a;
        w.Video(watched ? 5.2f : 1.0f);
        w.Seconds(1.8f);
        // With a reward of 50 and the needle on 3, a watched video pays 150 and leaves 150 as the
        // level reward; a closed one pays 0 and leaves 50.
        EXPECT_EQ(w.Coins(), watched ? reward * a : 0);
        EXPECT_EQ(w.lm()->GetLevelReward(), watched ? reward * a : reward);
        EXPECT_EQ(w.TextOf(kCard + "/RewardRow/Amount"),
                  std::to_string(watched ? reward * a : reward));
        // NEXT goes on either way, and pays the (multiplied) level reward once more.
        ASSERT_TRUE(w.Press(kCard + "/NextButton"));
        // In the same example the balance ends at 150 + 150 = 300 after a watched video, and at 50
        // after a closed one.
        w.Seconds(2.2f);
        EXPECT_EQ(w.Coins(), watched ? 2 * reward * a : reward);
    }
}

TEST(LevelReward, FiveHundredCoinsByVideoAndTheWaitHasAWayOut) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        RewardWorld w;
        w.FinishWithVideoReady();
        w.Seconds(0.2f);
        ASSERT_TRUE(w.Press(kCard + "/Get500Button"));
        EXPECT_TRUE(w.Active("/Panels/Reward"));
        w.Video(watched ? 5.2f : 1.0f, 6.2f);
        w.Seconds(0.2f);
        if (watched) {
            EXPECT_FALSE(w.Active("/Panels/Reward"));
            ASSERT_TRUE(w.Active("/Panels/GetCoinsPanel"));
            EXPECT_EQ(w.TextOf("/Panels/GetCoinsPanel/Card/Amount"), "500");
            ASSERT_TRUE(w.Press("/Panels/GetCoinsPanel/Card/CollectButton"));
            // Collecting goes through the same 2 s wait as the level reward, so the balance is
            // read just after it.
            w.Seconds(2.1f);
            EXPECT_EQ(w.Coins(), 500);
            EXPECT_FALSE(w.Active("/Panels/GetCoinsPanel"));
        } else {
            // A video closed early does not take the overlay down. Only its close button does, and
            // that pays nothing.
            EXPECT_TRUE(w.Active("/Panels/Reward")) << "the overlay waits for a reward";
            ASSERT_TRUE(w.Press("/Panels/Reward/Card/CloseButton"));
            EXPECT_FALSE(w.Active("/Panels/Reward"));
            EXPECT_EQ(w.Coins(), 0);
        }
        EXPECT_TRUE(w.Active(kCard + "/NextButton"));
    }
}

TEST(LevelReward, DoubleRewardVideoAdvancesTheLevelAndPaysNoCoins) {
    RewardWorld w;
    w.FinishWithVideoReady();
    // Called directly, not through a button. The finish has already stored index 1, so the step
    // after the video makes it 2.
    w.lm()->Claim2X();
    w.Video(5.2f);
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 2);
    w.Seconds(0.5f);
    // The manager is fetched anew, because the reload replaces the one that handled the claim.
    EXPECT_EQ(w.lm()->CurrentLevel, 2) << "reloaded";
    EXPECT_EQ(w.Coins(), 0);
}

TEST(LevelReward, BeyondTheLastCourseThePlayedCoursesEntryPays) {
    RewardWorld w;
    // Past the last course, however many there are.
    w.SetPref(PrefKeys::kCurrentLevel, ZELVO_COURSE_COUNT + 5);
    w.Visit();
    w.Seconds(1.0f);
    LevelManager* lm = w.lm();
    // The stored index has no course of its own, so the drawn one is found by comparing the shown
    // instance with the list. The draw leaves out the first three, hence at least 3 below.
    int played = -1;
    for (std::size_t i = 0; i < lm->_Levels.size(); ++i)
        if (lm->_Levels[i].Get() == lm->m_LevelInstance.Get()) played = static_cast<int>(i);
    ASSERT_GE(played, 3);
    lm->InitComplete();
    // Finishing a drawn course sets the stored index back to 0. The reward must still come from
    // the drawn course: if entry 7 was played, entry 7 pays, not entry 0.
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 0);
    const int reward = lm->LevelsData[static_cast<std::size_t>(played)].levelReward;
    EXPECT_EQ(lm->GetLevelReward(), reward);
    ASSERT_TRUE(w.Press(kCard + "/NextButton"));
    w.Seconds(2.1f);
    EXPECT_EQ(w.Coins(), reward);
    // No errors may be logged on this path. The message is only built when the check fails, so
    // front() is not called on an empty list.
    EXPECT_TRUE(w.sink->lines.empty()) << w.sink->lines.front();
    // Without a course shown (no draw yet) the reward is 100 and cannot be changed.
    lm->m_LevelInstance = {};
    LevelManager bare;
    bare.CurrentLevel = ZELVO_COURSE_COUNT + 5;
    EXPECT_EQ(bare.GetLevelReward(), LevelManager::kRewardBeyondList);
    bare.SetLevelReward(7);
    EXPECT_EQ(bare.GetLevelReward(), LevelManager::kRewardBeyondList);
}

TEST(LevelReward, NeedleReadsItsSegmentAndIgnoresANameThatIsNoNumber) {
    RewardWorld w;
    w.Visit();
    engine::GameObject* go = w.engine.activeScene()->CreateObject("Needle");
    auto* label = go->AddComponent<engine::Text>();
    auto* needle = go->AddComponent<rewardSystem>();
    needle->rewardToShow = label;
    needle->CoinsAmount = 50;
    const struct {
        const char* segment;
        const char* shown;
        float stored;
    } cases[] = {{"3", "150", 150.0f}, {"0.5", "25", 25.0f}, {"x2", "25", 25.0f}};
    // The segment's name is the factor: 50 × 3 = 150 and 50 × 0.5 = 25. "x2" has to come after
    // "0.5", because what it proves is that the label and the stored value keep the previous 25.
    for (const auto& c : cases) {
        engine::GameObject* segment = w.engine.activeScene()->CreateObject(c.segment);
        needle->Reached(*segment);
        EXPECT_EQ(label->text(), c.shown) << c.segment;
        EXPECT_EQ(engine::PlayerPrefs::GetFloat(PrefKeys::kReward), c.stored) << c.segment;
    }
}

TEST(LevelReward, LevelCirclesShowTheBlockOfFour) {
    // Stored index before the finish, and what the four circles then show ("v" a tick).
    const struct {
        int stored;
        const char* circles[4];
        int current;
    } cases[] = {
        {0, {"v", "2", "3", "4"}, 1}, {2, {"v", "v", "v", "4"}, 3}, {3, {"5", "6", "7", "8"}, 0}};
    // The finish adds one to the stored index, and the new index picks the block and the place in
    // it. Stored 2 becomes 3: block 1 to 4, three ticks, circle 3 current. Stored 3 becomes 4,
    // which opens block 5 to 8 at circle 0 with no ticks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        RewardWorld w;
        w.SetPref(PrefKeys::kCurrentLevel, c.stored);
        w.Finish();
        for (int i = 0; i < 4; ++i) {
            const std::string circle = kCard + "/Circles/Circle" + std::to_string(i);
            const bool done = std::string(c.circles[i]) == "v";
            // The fill marks finished circles and the current one; the circles after it stay
            // empty.
            EXPECT_EQ(w.Shown(circle + "/Fill"), done || i == c.current) << i;
            if (done) {
                // A finished circle keeps its label object and only has the text switched off, so
                // the component's state is checked, not the object's.
                EXPECT_FALSE(w.Find(circle + "/Label")->GetComponent<engine::Text>()->enabled());
                EXPECT_EQ(w.Find(circle + "/Fill")->GetComponent<engine::Image>()->sprite, "tick");
            } else {
                EXPECT_EQ(w.TextOf(circle + "/Label"), c.circles[i]) << i;
            }
        }
    }
}

}  // namespace
}  // namespace zelvo::game::test
