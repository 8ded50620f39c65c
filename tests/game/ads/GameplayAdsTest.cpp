// The ad manager of the launch scene (its prefab, made once as the launch does) in the real
// gameplay scene: REVIVE and SKIP through the sponsored video, one manager across reloads, the
// no-internet panel played by a script, the idle watchdog and the level events.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Reachability.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "engine/sdk/LocalEventAnalyticsSdk.h"
#include "engine/sdk/LocalGameServicesSdk.h"
#include "engine/sdk/SdkModule.h"
#include "engine/sdk/SponsoredVideoOverlay.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/analytics/AnalyticsHandler.h"
#include "game/gameplay/GameplayWorld.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

using engine::SponsoredVideoOverlay;

// Plays the gameplay scene with a live ad manager and checks what the player ends up with. A
// rewarded-video test runs in a fixed order: wait for a loaded video, press the offer's button,
// see the video open, then close it after a chosen watch time, which decides whether the reward is
// granted. The other tests step the frame loop and read the shared manager, the captured log, the
// time scale or the local SDKs' records. The manager, the SDK module and the reachability override
// are reached through statics, so the helpers for them need no fixture state.
struct AdsGameplay : GameplayWorld {
    AdsGameplay() {
        // Set before the manager is made, so that its start-up already finds the device online.
        engine::Reachability::SetOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
        MakeAdManager();
    }
    static AdmobAdsManager* ads() { return AdmobAdsManager::Instance(); }
    static engine::SdkModule& sdk() { return *engine::SdkModule::Current(); }
    // Plays from the start screen and waits until a rewarded video is loaded (the manager's
    // first preload comes 9 s after the mediation SDK is ready).
    void PlayUntilVideoReady() {
        Visit();
        Script(SwipeUp(1.5f));
        UntilVideoReady();
    }
    // The video opens about 0.5 s after the offer's button.
    void ExpectVideoOpens() {
        // 0.7 s leaves about 0.2 s beyond the opening delay, and that remainder already counts as
        // time under the video.
        Seconds(0.7f);
        // A failed ASSERT here returns from this helper only, so the calling test carries on with
        // its next line.
        ASSERT_NE(SponsoredVideoOverlay::Showing(), nullptr) << "no sponsored video";
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game is frozen under the video";
    }
    // The argument is the watch time before the close button is pressed: the tests use 5.2 s for a
    // video that pays and 1 or 2 s for one that doesn't.
    void WatchAndClose(float seconds) {
        Seconds(seconds);
        ASSERT_TRUE(PressPersistent("/SponsoredVideo/CloseButton"));
        EXPECT_EQ(SponsoredVideoOverlay::Showing(), nullptr);
    }
    // Compares whole lines, so a longer line that merely contains the text is not counted.
    static int Count(const std::string& text, const std::vector<std::string>& lines) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
};

TEST(GameplayAds, SkipWatchedToTheEndPassesTheLevel) {
    AdsGameplay w;
    w.PlayUntilVideoReady();
    ASSERT_TRUE(w.Press("/GameCanvas/SkipButton"));
    w.ExpectVideoOpens();
    w.WatchAndClose(5.2f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // 2 s plus 0.5 s makes 2.5 s, so 3.5 s leaves a second for the reloaded scene to come up.
    w.Seconds(3.5f);  // the skip is paid 2 s later and the scene reloads 0.5 s after that
    // Fetched again because the reload replaces the level manager; a pointer kept from before
    // would be stale.
    ASSERT_NE(w.lm(), nullptr);
    EXPECT_EQ(w.lm()->CurrentLevel, 1);
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 1);
}

TEST(GameplayAds, SkipClosedEarlyGrantsNothingAndPlayGoesOn) {
    AdsGameplay w;
    w.PlayUntilVideoReady();
    // Kept to compare identity afterwards: the same pointer means the scene was not reloaded.
    LevelManager* lm = w.lm();
    ASSERT_TRUE(w.Press("/GameCanvas/SkipButton"));
    w.ExpectVideoOpens();
    w.WatchAndClose(2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Longer than the 2.5 s a paid skip takes to reload, so a late grant would still be caught.
    w.Seconds(4.0f);
    EXPECT_EQ(w.lm(), lm) << "no reload";
    EXPECT_EQ(w.lm()->CurrentLevel, 0);
    EXPECT_NE(w.Pref(PrefKeys::kSkip), 1);
}

TEST(GameplayAds, ReviveWatchedRespawnsTheBallAtTheCheckpoint) {
    AdsGameplay w;
    w.PlayUntilVideoReady();
    // Out of chances: the next fall opens the failed panel.
    w.SetPref(PrefKeys::kChance, 0);
    // The chance count must already be 0 here, since it decides whether the fall ends in the
    // failed panel.
    w.lm()->LevelFailed();
    ASSERT_TRUE(w.Active("/Panels/FailedPanel"));
    ASSERT_TRUE(w.Press("/Panels/FailedPanel/RefillButton"));
    w.ExpectVideoOpens();
    w.WatchAndClose(5.2f);
    w.Seconds(0.3f);
    EXPECT_FALSE(w.Active("/Panels/FailedPanel"));
    EXPECT_FALSE(w.lm()->isFailed);
    const engine::Vec3 ball = w.Find("/Player")->transform()->position();
    const engine::Vec3 spawn = w.lm()->currentCheckpointTransform->position();
    // The tolerance allows for the ball moving a little in the 0.3 s since it was put back.
    EXPECT_LT(glm::distance(ball, spawn), 1.5f) << "the ball is back at the respawn point";
}

TEST(GameplayAds, ReviveClosedEarlyLeavesTheFailedPanel) {
    AdsGameplay w;
    w.PlayUntilVideoReady();
    w.SetPref(PrefKeys::kChance, 0);
    w.lm()->LevelFailed();
    ASSERT_TRUE(w.Press("/Panels/FailedPanel/RefillButton"));
    w.ExpectVideoOpens();
    w.WatchAndClose(1.0f);
    w.Seconds(1.0f);
    EXPECT_TRUE(w.Active("/Panels/FailedPanel"));
    EXPECT_TRUE(w.lm()->isFailed);
}

TEST(GameplayAds, ReloadsKeepOneManagerAndOneAnalyticsStartUp) {
    AdsGameplay w;
    w.Visit();
    w.Seconds(1.0f);
    AdmobAdsManager* first = w.ads();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 2; ++i) {
        // Each pass asks for the current level manager, because the previous restart has replaced
        // it.
        w.lm()->Restart();
        w.Seconds(1.0f);
    }
    w.Seconds(3.0f);
    // The same pointer together with a count of one shows that the first manager survived and no
    // second one stayed beside it.
    EXPECT_EQ(w.ads(), first);
    EXPECT_EQ(engine::FindObjectsOfType<AdmobAdsManager>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<AnalyticsHandler>(true).size(), 1u);
    EXPECT_EQ(w.sdk().localGameServices().initializeCalls(), 1);
    EXPECT_EQ(w.sdk().localAttribution().initCalls(), 1);
    EXPECT_TRUE(first->AnalyticsReady);
}

TEST(GameplayAds, ScriptedOfflineBlocksTheGameUntilTheButtonIsPressedOnline) {
    AdsGameplay w;
    w.Visit();
    const std::string retry = "/AdmobAdsManager/Canves/NoInternetPanelLandscap/Card/RetryButton";
    // Each script line is a time in seconds and a command. The checks fall between them, at 4.05,
    // 6.05 and 8.55 s: after going offline, after the offline press, and after the online press.
    w.Script("3 offline on\n5 press " + retry + "\n7 offline off\n8 press " + retry + "\n");
    const std::string panel = "/AdmobAdsManager/Canves/NoInternetPanelLandscap";
    w.Seconds(4.05f);
    EXPECT_NE(engine::GameObject::Find(panel), nullptr) << "shown within 1 s";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    w.Seconds(2.0f);  // pressed while offline: nothing
    EXPECT_NE(engine::GameObject::Find(panel), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    w.Seconds(2.5f);  // online, pressed
    EXPECT_EQ(engine::GameObject::Find(panel), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(GameplayAds, IdleWatchdogLogsAdShowOnceAndTheNextTouchResetsIt) {
    AdsGameplay w;
    // Capturing starts before the visit, so the zero count at 14 s covers the whole idle time.
    engine::LogCapture log;
    w.Visit();
    w.Seconds(14.0f);
    EXPECT_EQ(AdsGameplay::Count("AdShow", log.Lines()), 0);
    w.Seconds(2.0f);
    EXPECT_EQ(AdsGameplay::Count("AdShow", log.Lines()), 1);
    // At 26 s in total the count is still 1, so the watchdog does not fire again while the player
    // stays idle.
    w.Seconds(10.0f);
    EXPECT_EQ(AdsGameplay::Count("AdShow", log.Lines()), 1);
    // A scale other than 1 makes the reset visible; without it the last check would hold even if
    // the touch changed nothing.
    engine::Time::SetTimeScale(0.5f);
    w.Script("0.1 tap 270 700\n");
    w.Seconds(0.3f);
    EXPECT_EQ(AdsGameplay::Count("reset", log.Lines()), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(GameplayAds, LevelEventsCarryTheLevelIndexOnceAnalyticsIsReady) {
    AdsGameplay w;
    // Stored before the visit, because the level starts from this value.
    w.SetPref(PrefKeys::kCurrentLevel, 3);
    // The launch scene's few seconds: the analytics SDK is ready before the first level.
    w.Seconds(3.0f);
    ASSERT_TRUE(w.ads()->AnalyticsReady);
    w.Visit();
    w.Seconds(1.0f);
    // Held by reference, so the later checks see events sent after this line.
    const auto& sent = w.sdk().localEventAnalytics().events();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Level_Start3"), 1);
    w.lm()->InitComplete();
    // The level started as 3, but its completion event carries the next index, 4, which is also
    // the level that starts after the restart.
    EXPECT_EQ(sent.back(), "Level_Complete4");
    // The next visit starts with the analytics SDK ready.
    w.lm()->Restart();
    w.Seconds(1.0f);
    EXPECT_EQ(sent.back(), "Level_Start4");
    // The last course sends its own index (the stored level wraps to 0).
    const int last = static_cast<int>(w.lm()->_Levels.size()) - 1;
    // With ten courses, last would be 9: the event is Level_Complete9, not 10, and the stored
    // level goes back to 0.
    w.lm()->CurrentLevel = last;
    w.lm()->InitComplete();
    EXPECT_EQ(sent.back(), "Level_Complete" + std::to_string(last));
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 0);
}

TEST(GameplayAds, EventsAreDroppedWhenAnyConditionFails) {
    AdsGameplay w;
    w.Visit();
    w.Seconds(4.0f);
    ASSERT_TRUE(w.ads()->AnalyticsReady);
    const auto& sent = w.sdk().localEventAnalytics().events();
    EXPECT_TRUE(AnalyticsEvents::LogEvent("Ball_Selected", 2));
    EXPECT_EQ(sent.back(), "Ball_Selected2");
    // A copy of the size, taken after the one accepted event; the refused calls below must leave
    // it unchanged.
    const std::size_t before = sent.size();
    engine::Reachability::SetOverride(engine::Reachability::NotReachable);
    EXPECT_FALSE(AnalyticsEvents::LogEvent("Level_Start", 1));
    // Each condition is restored before the next one is broken, so every refusal has a single
    // cause.
    engine::Reachability::SetOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
    w.ads()->AnalyticsReady = false;
    EXPECT_FALSE(AnalyticsEvents::LogEvent("Level_Start", 1));
    w.ads()->AnalyticsReady = true;
    engine::Destroy(w.ads()->gameObject());
    // The destroyed manager is gone only after a frame has run, and the last refusal needs it
    // gone.
    w.engine.Frame();
    EXPECT_EQ(w.ads(), nullptr);
    EXPECT_FALSE(AnalyticsEvents::LogEvent("Level_Start", 1));
    EXPECT_EQ(sent.size(), before);
}

}  // namespace
}  // namespace zelvo::game::test
