// From app launch to the menu on the real scenes: the launch screen's first start and launch
// flag, the consent gate with consent stored and not stored (and the music it leaves on), the
// intro, logo and the change to the menu, the ad manager made by the launch scene and its
// consent step waiting for the gate, and a whole launch-to-course-1 run by finger.
#include <gtest/gtest.h>

#include <algorithm>

#include "FrontEndWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sdk/LocalConsentSdk.h"
#include "engine/sdk/LocalEventAnalyticsSdk.h"
#include "engine/sdk/SdkModule.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/frontend/SoundsManager.h"
#include "game/frontend/Splash.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

constexpr const char* kConsent = "/Canvas/ConsentPanel";
constexpr const char* kAgree = "/Canvas/ConsentPanel/Card/AgreeButton";

engine::SdkModule& Sdk() { return *engine::SdkModule::Current(); }

TEST(Launch, FirstStartPaysFiftyCoinsOnceAndEveryLaunchScreenSetsTheLaunchFlag) {
    FrontEndWorld w;
    Splash::WelComeOn = false;
    w.Launch();
    EXPECT_EQ(w.SceneName(), "Launch");
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kCoins), 50);
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kOnStartFirstTime), 1);
    EXPECT_TRUE(Splash::WelComeOn);

    // A later launch (the flag cleared by a level start meanwhile) leaves the wallet alone.
    SceneWorld::SetPref(PrefKeys::kCoins, 7);
    Splash::WelComeOn = false;
    w.Launch();
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kCoins), 7);
    EXPECT_TRUE(Splash::WelComeOn);

    // The level's start reads the flag and clears it.
    w.Open("zelvo_ball");
    w.Seconds(0.2f);
    EXPECT_FALSE(Splash::WelComeOn);
}

TEST(Launch, PercentLabelShowsTheWholePartUpTo98ThenFull) {
    FrontEndWorld w;
    w.Launch();
    auto* splash = engine::FindObjectOfType<Splash>();
    ASSERT_NE(splash, nullptr);
    const struct {
        float value;
        const char* label;
    } cases[] = {{0.0f, "0%"},    {42.9f, "42%"},  {98.0f, "98%"},  {98.7f, "98%"},
                 {98.99f, "98%"}, {99.0f, "100%"}, {100.0f, "100%"}};
    for (const auto& c : cases) {
        splash->ChangeValueOFSlider(c.value);
        EXPECT_EQ(w.TextOf("/Canvas/Percent"), c.label) << c.value;
    }
}

TEST(Launch, ForwardsToTheConsentGateAfterThreeSeconds) {
    FrontEndWorld w;
    w.Launch();
    w.Seconds(2.8f);
    EXPECT_EQ(w.SceneName(), "Launch");
    EXPECT_TRUE(w.WaitForScene("Logo", 0.5f));
}

TEST(ConsentGate, WithoutConsentAsksOnceAndKeepsMusicOn) {
    FrontEndWorld w;
    w.Launch();
    ASSERT_TRUE(w.WaitForScene("Logo", 4.0f));
    EXPECT_TRUE(w.Shown(kConsent));
    // The first start's sound step leaves the music switch on (0): the menu is not silent.
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kMusic), 0);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(PrefKeys::kSounds, -1.0f), 1.0f);
    auto* intro = w.Find("/Canvas/Video/Screen")->GetComponent<engine::VideoPlayer>();
    w.Seconds(20.0f);
    EXPECT_FALSE(intro->isPlaying()) << "nothing goes on before the player agrees";
    EXPECT_EQ(w.SceneName(), "Logo");
    // The launch scene's ad manager waits for this answer before it asks the consent SDK.
    AdmobAdsManager* ads = AdmobAdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->WaitingForConsentGate());
    EXPECT_EQ(Sdk().localConsent().infoRequests(), 0);

    ASSERT_TRUE(w.Tap(kAgree));
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kGDPRConsentAd), 1);
    EXPECT_FALSE(ads->WaitingForConsentGate());
    EXPECT_FALSE(w.Shown(kConsent));
    EXPECT_TRUE(intro->isPlaying());
    w.Seconds(13.5f);
    EXPECT_FALSE(w.Shown("/Canvas/Logo"));
    w.Seconds(1.0f);
    EXPECT_TRUE(w.Shown("/Canvas/Logo"));
    EXPECT_TRUE(w.Shown("/CoinsManager/WalletCanvas"));
    w.Seconds(4.2f);
    EXPECT_FALSE(w.LoadingShown());
    ASSERT_TRUE(w.RunUntil([&] { return w.LoadingShown(); }, 1.0f));
    ASSERT_TRUE(w.WaitForScene("MainMenu", 6.0f));
    EXPECT_FALSE(w.LoadingShown());
    // The same manager, its consent step answered once and every SDK started on the way.
    EXPECT_EQ(AdmobAdsManager::Instance(), ads);
    EXPECT_EQ(Sdk().localConsent().infoRequests(), 1);
    EXPECT_TRUE(ads->InitSucceded);
    EXPECT_TRUE(ads->AnalyticsReady);

    // The menu's music plays at full volume once the switches apply.
    w.Seconds(2.5f);
    SoundsManager* sounds = SoundsManager::Existing();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(sounds->bgMusic.Get(), nullptr);
    EXPECT_TRUE(sounds->bgMusic->isPlaying());
    EXPECT_FLOAT_EQ(sounds->bgMusic->volume, 1.0f);
}

TEST(ConsentGate, WithConsentStoredGoesStraightToTheIntroAndLeavesTheSwitchesAlone) {
    FrontEndWorld w;
    SceneWorld::SetPref(PrefKeys::kGDPRConsentAd, 1);
    SceneWorld::SetPref(PrefKeys::kMusic, 1);
    w.Launch();
    ASSERT_TRUE(w.WaitForScene("Logo", 4.0f));
    EXPECT_FALSE(w.ActiveSelf(kConsent));
    EXPECT_TRUE(w.Find("/Canvas/Video/Screen")->GetComponent<engine::VideoPlayer>()->isPlaying());
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kMusic), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PrefKeys::kSounds));
    // Intro, logo, at least 4 s of loading screen: the menu after some 23 s.
    EXPECT_TRUE(w.WaitForScene("MainMenu", 25.0f));
    EXPECT_FALSE(w.ActiveSelf(kConsent));
    ASSERT_NE(AdmobAdsManager::Instance(), nullptr);
    EXPECT_EQ(Sdk().localConsent().infoRequests(), 0) << "stored consent asks no SDK";
    EXPECT_TRUE(AdmobAdsManager::Instance()->AnalyticsReady);
}

// The whole way by finger: agree, the menu's levels, course 1, a swipe that rolls the ball,
// the back key pausing it, and the pause panel's MENU up to the menu again.
TEST(Startup, LaunchToCourseOneAndBackByFinger) {
    FrontEndWorld w;
    SceneWorld::SetPref(PrefKeys::kCurrentLevel, 5);
    w.Launch();
    ASSERT_TRUE(w.WaitForScene("Logo", 4.0f));
    ASSERT_TRUE(w.Tap(kAgree));
    ASSERT_TRUE(w.WaitForScene("MainMenu", 26.0f));
    w.engine.Frame();
    EXPECT_EQ(w.TextOf("/MenuCanvas/TitleBack/Level"), "LEVEL 6");
    ASSERT_TRUE(w.Tap("/MenuCanvas/LevelsButton"));
    ASSERT_TRUE(w.WaitForScene("ModeSelection", 6.0f));
    ASSERT_TRUE(w.Tap("/Canvas/List/Content/World1/Level01"));
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kCurrentLevel), 0);
    ASSERT_TRUE(w.WaitForScene("Garage", 6.0f));
    LevelManager* lm = w.lm();
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(lm->CurrentLevel, 0);
    w.engine.Frame();
    // The analytics SDK was started on the way: the first level's start is sent, not dropped.
    const auto& sent = Sdk().localEventAnalytics().events();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Level_Start0"), 1);
    EXPECT_EQ(engine::FindObjectsOfType<AdmobAdsManager>(true).size(), 1u);

    w.Seconds(3.5f);  // the course is out and the cover gone
    auto* input = w.engine.GetModule<engine::InputSystem>();
    const engine::Vec2 from(270.0f, 380.0f);
    input->PointerDown(FrontEndWorld::kFinger, from);
    w.engine.Frame();
    for (int i = 1; i <= 20; ++i) {
        input->PointerMove(FrontEndWorld::kFinger, from + engine::Vec2(0.0f, 12.0f * i));
        w.engine.Frame();
    }
    input->PointerUp(FrontEndWorld::kFinger, from + engine::Vec2(0.0f, 240.0f));
    w.Seconds(1.0f);
    auto* body = w.Find("/Player")->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GT(glm::length(body->velocity()), 0.5f) << "the swipe rolls the ball";

    // In play the back key pauses; the pause panel's MENU leads back to the menu.
    input->BackKey();
    w.engine.Frame();
    ASSERT_TRUE(w.Find("/Panels/PausePanel")->activeInHierarchy());
    ASSERT_TRUE(w.Tap("/Panels/PausePanel/MenuButton"));
    ASSERT_TRUE(w.WaitForScene("MainMenu", 6.0f));
}

}  // namespace
}  // namespace zelvo::game::test
