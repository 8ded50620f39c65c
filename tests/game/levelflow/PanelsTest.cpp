// The chance panel (3-2-1 countdown, the wait overlay, the bought chance, "no thanks") and the
// lost-ball countdown that keeps its elapsed time across re-activations.
#include <gtest/gtest.h>

#include <set>

#include "FlowWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/ChancePanelManager.h"
#include "game/level/TimerRVOnBallLose.h"

namespace zelvo::game::test {
namespace {

// Opens the chance panel and the lost-ball panel by activating their objects, which is what starts
// their countdowns, then steps frames and reads digits, fill, overlay and counters. The panel's
// two ways out, Chk_Coins and NoThanks, are called directly instead of through buttons.
TEST(ChancePanel, CountsDownThenShowsTheOverlayForFourSeconds) {
    FlowWorld w;
    w.Visit();
    w.Find("/Panels/ChancePanel")->SetActive(true);
    auto* ring = w.Find("/Panels/ChancePanel/Ring")->GetComponent<engine::Image>();
    auto* digits = w.Find("/Panels/ChancePanel/Counter")->GetComponent<engine::Text>();
    std::vector<std::string> shown;
    float t = 0.0f;
    while (t < 3.2f) {
        w.engine.Frame();
        t += engine::Time::deltaTime();
        // Stores a text only when it differs from the last one, so the list holds the order of the
        // digits and not one entry per frame.
        if (shown.empty() || shown.back() != digits->text()) shown.push_back(digits->text());
        if (t > 1.1f && t < 1.2f) {
            EXPECT_TRUE(w.Active("/Panels/ChancePanel/NoThanks")) << "shown after 1 s";
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FLOAT_EQ(ring->GetFillAmount(), 1.0f);
    EXPECT_TRUE(w.Active("/Panels/ChanceReward")) << "the overlay opened at the end";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kLoadReward, -1), 0);
    // The overlay opened about 3.0 s in and the loop ran to 3.2 s, so this reaches about 3.7 s of
    // its 4 s; the next second takes it to about 4.7 s.
    w.engine.RunSeconds(3.5f);
    EXPECT_TRUE(w.Active("/Panels/ChanceReward")) << "still waiting 3.5 s later";
    w.engine.RunSeconds(1.0f);
    EXPECT_FALSE(w.Active("/Panels/ChanceReward")) << "closed 4 s after it opened";
}

TEST(ChancePanel, TheBoughtChanceRespawnsAndNoThanksOpensTheFailedPanel) {
    FlowWorld w;
    w.Visit();
    // With no chance left, the bought one takes the count from 0 to 1 and the respawn takes it
    // back to 0.
    engine::PlayerPrefs::SetInt(PrefKeys::kChance, 0);
    engine::GameObject* panel = w.Find("/Panels/ChancePanel");
    panel->SetActive(true);
    // Starts the ball far below the track, so a height between 0 and 1 afterwards can only come
    // from the respawn.
    w.Find("/Player")->transform()->SetPosition({6.0f, -5.0f, 5.0f});
    panel->GetComponent<ChancePanelManager>()->Chk_Coins();
    EXPECT_EQ(FlowWorld::Chances(), 0) << "the bought chance was taken by the respawn";
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(w.lm()->isFailed);
    EXPECT_LT(w.Find("/Player")->transform()->position().y, 1.0f);
    EXPECT_GT(w.Find("/Player")->transform()->position().y, 0.0f) << "back on the course";

    panel->SetActive(true);
    panel->GetComponent<ChancePanelManager>()->NoThanks();
    EXPECT_TRUE(w.lm()->isFailed);
    EXPECT_TRUE(w.Active("/Panels/FailedPanel"));
    EXPECT_FALSE(panel->activeSelf());
}

TEST(LostBallTimer, ContinuesFromTheElapsedTimeWhenReopened) {
    FlowWorld w;
    w.Visit();
    engine::GameObject* panel = w.Find("/Panels/LostPanel");
    auto* timer = panel->GetComponent<TimerRVOnBallLose>();
    auto* digits = w.Find("/Panels/LostPanel/Counter")->GetComponent<engine::Text>();
    panel->SetActive(true);
    w.engine.RunSeconds(0.15f);
    EXPECT_FLOAT_EQ(timer->limitCounter, 0.0f) << "it waits 0.2 s first";
    // 1.15 s have passed since opening, less the 0.2 s wait, so about 0.95 s should be counted.
    w.engine.RunSeconds(1.0f);
    const float reached = timer->limitCounter;
    EXPECT_GT(reached, 0.8f);
    EXPECT_EQ(digits->text(), "2");
    panel->SetActive(false);
    w.engine.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(timer->limitCounter, reached) << "stopped while closed";
    panel->SetActive(true);
    // Even if the 0.2 s wait is repeated, about 0.5 s is added, while a restarted counter would be
    // below the value reached before.
    w.engine.RunSeconds(0.7f);
    EXPECT_GT(timer->limitCounter, reached + 0.3f) << "continued, not restarted";
    // Without a stop the counter would be near 4.4 by now; the 0.1 allowed above 3 leaves room for
    // the last frame's step.
    w.engine.RunSeconds(3.0f);
    EXPECT_GE(timer->limitCounter, 3.0f);
    EXPECT_LT(timer->limitCounter, 3.1f) << "stops at the counter";
}

}  // namespace
}  // namespace zelvo::game::test
