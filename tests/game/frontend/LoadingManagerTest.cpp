// The persistent scene loader on the real scenes: one instance for the process, the smoothed
// bar (a fast load still shows at least 4 s), the wallet's canvas per target, the wait for
// reachability, the percentage label, and a scene that does not load.
#include <gtest/gtest.h>

#include <vector>

#include "FrontEndWorld.h"
#include "engine/ui/Slider.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LoadProgress.h"
#include "game/frontend/LoadingManager.h"
#include "game/state/CoinsManager.h"

namespace zelvo::game::test {
namespace {

// The menu, with its loader (made at launch) and the wallet; `change` starts on the menu.
struct MenuWorld : FrontEndWorld {
    // Launch has to come first, because the loader and the wallet come from the launch scene. The
    // extra frame lets the menu's own objects start before a test looks at them.
    MenuWorld() {
        Launch();
        Open("MainMenu");
        engine.Frame();
    }
    LoadingManager* loader() const { return LoadingManager::Existing(); }
    // The coroutine is hosted by the menu's LevelSelection, not by the loader, so this works only
    // while a scene with /Menu is open. The lookups are not checked for null.
    void Change(const std::string& scene) {
        engine::Component* host = Find("/Menu")->GetComponent<LevelSelection>();
        host->StartCoroutine(loader()->LoadYourAsyncScene(scene, false));
    }
    bool ScreenShown() const { return LoadingShown(); }
};

TEST(LoadingManager, OneInstanceLivesForTheProcess) {
    MenuWorld w;
    LoadingManager* first = w.loader();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->scene(), w.engine.persistentScene());
    w.Open("ModeSelection");
    // One frame gives the newly opened scene's own loader time to go before the instances are
    // counted.
    w.engine.Frame();
    EXPECT_EQ(LoadingManager::Existing(), first);
    EXPECT_EQ(engine::FindObjectsOfType<LoadingManager>().size(), 1u)
        << "the scene's copy removed itself";
}

TEST(LoadingManager, FastLoadStillShowsFourSecondsOfSmoothedProgress) {
    MenuWorld w;
    w.Change("ModeSelection");
    // The screen does not show at once, so the clock below starts only when it is up; otherwise
    // the waiting frames would count towards the 4 s.
    ASSERT_TRUE(w.RunUntil([&] { return w.ScreenShown(); }, 0.2f));
    std::vector<float> bar;
    float shownFor = 0.0f;
    // The bar is sampled before each frame until the scene changes. The 10 s cap turns a load that
    // never ends into a failed check instead of a hang.
    while (w.SceneName() == "MainMenu" && shownFor < 10.0f) {
        bar.push_back(w.loader()->loadingBar->value());
        w.engine.Frame();
        // Time is counted in fixed steps of 1/60 s, so 4 s is 240 frames. The 1e-3 allowance below
        // absorbs the rounding of that many float additions.
        shownFor += 1.0f / 60.0f;
    }
    EXPECT_EQ(w.SceneName(), "ModeSelection");
    EXPECT_GE(shownFor, 4.0f - 1e-3f);
    EXPECT_LT(shownFor, 4.3f);
    for (std::size_t i = 1; i < bar.size(); ++i) {
        ASSERT_GE(bar[i], bar[i - 1]) << "frame " << i;
        // At 25 points a second one frame may add 25/60, about 0.417. Going from 0 to 100 at that
        // rate takes exactly the 4 s minimum.
        ASSERT_LE(bar[i] - bar[i - 1], 25.0f / 60.0f + 1e-3f) << "at most 25 points a second";
    }
    EXPECT_FALSE(w.ScreenShown()) << "the new scene's arrival hides the screen";
    EXPECT_EQ(w.loader()->progressText->text(), "100%");
}

TEST(LoadingManager, WalletCanvasIsHiddenOnlyOnTheWayToGamePlay) {
    const struct {
        const char* scene;
        bool walletShown;
    } cases[] = {
        {"GamePlay", false}, {"Garage", true}, {"ModeSelection", true}, {"MainMenu", true}};
    for (const auto& c : cases) {
        MenuWorld w;
        CoinsManager* wallet = CoinsManager::Existing();
        ASSERT_NE(wallet, nullptr);
        // The canvas is first put in the opposite state, so the check passes only if the change
        // itself sets it.
        wallet->canvas->SetActive(!c.walletShown);
        w.Change(c.scene);
        // No frame is run in between: the loader must set the canvas before its coroutine first
        // waits.
        EXPECT_EQ(wallet->canvas->activeSelf(), c.walletShown) << c.scene;
    }
}

TEST(LoadingManager, WaitsForReachabilityBeforeLoading) {
    MenuWorld w;
    engine::Reachability::SetOverride(engine::Reachability::NotReachable);
    w.Change("ModeSelection");
    // Six seconds is longer than a whole 4 s load, so still being on the menu means the loader is
    // waiting, not slow.
    w.Seconds(6.0f);
    EXPECT_FALSE(w.ScreenShown());
    EXPECT_EQ(w.SceneName(), "MainMenu");
    // Meanwhile the launch scene's ad manager blocks the game with its no-internet panel (time
    // stands still); once online the player's TRY AGAIN lets the change go on.
    const std::string retry = "/AdmobAdsManager/Canves/NoInternetPanelLandscap/Card/RetryButton";
    ASSERT_NE(engine::GameObject::Find(retry), nullptr) << "the panel is up";
    engine::Reachability::SetOverride(engine::Reachability::ReachableViaCarrierDataNetwork);
    // The loading screen must come up while the panel is still open, so the wait for reachability
    // may not depend on game time moving.
    EXPECT_TRUE(w.RunUntil([&] { return w.ScreenShown(); }, 0.1f));
    ASSERT_TRUE(engine::GameObject::Find(retry)->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(engine::GameObject::Find(retry), nullptr);
    // 4.5 s covers the 4 s minimum with half a second to spare.
    EXPECT_TRUE(w.WaitForScene("ModeSelection", 4.5f));
}

TEST(LoadingManager, EvenOnlineAFrameGoesByBeforeTheScreenShows) {
    MenuWorld w;
    w.Change("ModeSelection");
    EXPECT_FALSE(w.ScreenShown());
    w.engine.Frame();
    EXPECT_TRUE(w.ScreenShown());
}

TEST(LoadingManager, SceneThatDoesNotLoadLeavesTheCurrentOnePlayable) {
    MenuWorld w;
    // The list is copied, extended and set back whole, so the real scenes stay loadable beside the
    // broken entry.
    auto list = w.engine.buildList();
    list.push_back({"Broken", "scenes/no_such_scene.json"});
    w.engine.SetBuildList(list);
    w.Change("Broken");
    w.Seconds(1.0f);
    EXPECT_EQ(w.SceneName(), "MainMenu");
    EXPECT_FALSE(w.ScreenShown());
}

TEST(LoadProgress, SmoothingAndLabelRules) {
    EXPECT_FLOAT_EQ(LoadProgress::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // A full step would reach 1.15, so the result stops at the target.
    EXPECT_FLOAT_EQ(LoadProgress::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    // The step also works downwards: 0.5 less 0.1 gives 0.4, still short of 0.2.
    EXPECT_FLOAT_EQ(LoadProgress::MoveTowards(0.5f, 0.2f, 0.1f), 0.4f);
    EXPECT_TRUE(LoadProgress::Approximately(1.0f, 1.0f + 5e-7f));
    // The tolerance lies between these two cases: a gap of 5e-7 counts as equal, a gap of 0.001
    // does not.
    EXPECT_FALSE(LoadProgress::Approximately(1.0f, 0.999f));
    const struct {
        float value;
        const char* label;
    } cases[] = {{0.0f, "0%"}, {0.004f, "0%"}, {0.006f, "1%"}, {0.507f, "51%"}, {1.0f, "100%"}};
    // The label rounds to the nearest whole percent: 0.004 is 0.4 and shows 0%, 0.507 is 50.7 and
    // shows 51%.
    for (const auto& c : cases) EXPECT_EQ(LoadProgress::Percent(c.value), c.label) << c.value;
}

}  // namespace
}  // namespace zelvo::game::test
