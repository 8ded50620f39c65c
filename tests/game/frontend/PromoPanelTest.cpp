// The main menu's promo panel: the list loops with its titles, skip and link (once per
// 2.05 s), close and reopen, the panel music rule, and the settings panel's back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEndWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/DeviceModule.h"
#include "engine/input/InputSystem.h"
#include "engine/video/VideoPlayer.h"
#include "game/frontend/SoundsManager.h"
#include "game/frontend/VideoHandler.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

constexpr const char* kPanel = "/Panels/PromoPanel";
constexpr const char* kTitle = "/Panels/PromoPanel/Frame/GameName";

struct PromoWorld : FrontEndWorld {
    // Both pointers belong to the menu scene and are good only while it stays loaded. GetComponent
    // may give null, which the first test asserts against for the handler.
    PromoWorld() {
        Launch();
        Open("MainMenu");
        engine.Frame();
        handler = Find(kPanel)->GetComponent<VideoHandler>();
        player = Find(kPanel)->GetComponent<engine::VideoPlayer>();
    }
    // A failed tap is recorded but does not end the test, since a helper cannot return from its
    // caller.
    void OpenPanel() { EXPECT_TRUE(Tap("/MenuCanvas/VideosButton")); }
    // The titles seen, one entry per change, over `seconds`.
    std::vector<std::string> Titles(float seconds) {
        std::vector<std::string> seen;
        // The predicate returns false every time, so RunUntil serves as a per-frame hook and runs
        // for the full time.
        RunUntil(
            [&] {
                const std::string t = TextOf(kTitle);
                // Empty text is skipped, and a title is compared with the last entry alone, so a
                // title that comes round again is listed a second time.
                if (!t.empty() && (seen.empty() || seen.back() != t)) seen.push_back(t);
                return false;
            },
            seconds);
        return seen;
    }
    VideoHandler* handler = nullptr;
    engine::VideoPlayer* player = nullptr;
};

TEST(PromoPanel, PlaysTheListInALoopWithItsTitles) {
    PromoWorld w;
    ASSERT_NE(w.handler, nullptr);
    ASSERT_EQ(w.handler->video_Clips.size(), 3u);
    w.OpenPanel();
    EXPECT_TRUE(w.Shown(kPanel));
    // The two waits fall on either side of the 1 s delay: 0.9 s is before it, 1.6 s after it.
    w.Seconds(0.9f);
    EXPECT_FALSE(w.Shown("/Panels/PromoPanel/Frame")) << "the frame comes after 1 s";
    w.Seconds(0.7f);
    EXPECT_TRUE(w.Shown("/Panels/PromoPanel/Frame"));
    EXPECT_TRUE(w.player->isPlaying());
    // Clips of 5, 6 and 7 s: the list comes round again within 19 s.
    const auto seen = w.Titles(19.5f);
    const std::vector<std::string> want{"ROLL RUSH", "SKY HOP", "PIPE DROP", "ROLL RUSH"};
    EXPECT_EQ(seen, want);
}

TEST(PromoPanel, SkipMovesOnOnceAndASecondPressWithinTheSkipIsIgnored) {
    PromoWorld w;
    w.OpenPanel();
    w.Seconds(1.6f);
    EXPECT_EQ(w.TextOf(kTitle), "ROLL RUSH");
    // Both taps must report success, so the second one reaches a button and it is the skip in
    // progress that ignores it.
    ASSERT_TRUE(w.Tap("/Panels/PromoPanel/Frame/SkipButton"));
    ASSERT_TRUE(w.Tap("/Panels/PromoPanel/Frame/SkipButton"));
    EXPECT_TRUE(w.Shown("/Panels/PromoPanel/Screen/Fade"));
    // 2.2 s outlasts the 2.05 s lock, so the next press counts. Only 3.8 s have passed since
    // opening, less than the 5 s first clip, so the title changed because of the skip.
    w.Seconds(2.2f);
    EXPECT_EQ(w.TextOf(kTitle), "SKY HOP") << "one skip, not two";
    // The index runs one ahead: SKY HOP is entry 1 of the list, and 2 is the clip that plays next.
    EXPECT_EQ(w.handler->currentVideoIndex, 2);
    ASSERT_TRUE(w.Tap("/Panels/PromoPanel/Frame/SkipButton"));  // works again
    w.Seconds(1.2f);
    EXPECT_EQ(w.TextOf(kTitle), "PIPE DROP");
}

TEST(PromoPanel, LinkOpensTheStorePageOnceSoundsAndMovesOn) {
    PromoWorld w;
    w.OpenPanel();
    w.Seconds(1.6f);
    auto* device = w.engine.GetModule<engine::DeviceModule>();
    auto* audio = engine::AudioSystem::Current();
    // The count is taken as a baseline, because earlier taps may already have sounded a click.
    const int clicks = audio->CountPlays("click");
    ASSERT_TRUE(w.Tap("/Panels/PromoPanel/Frame/LinkButton"));
    ASSERT_TRUE(w.Tap("/Panels/PromoPanel/Frame/LinkButton"));
    const std::vector<std::string> want{"https://zelvo.example/games/roll-rush"};
    // Two presses give one address and, below, one more click: the lock drops the second press
    // whole, sound included.
    EXPECT_EQ(device->openedUrls(), want);
    EXPECT_EQ(audio->CountPlays("click"), clicks + 1);
    // This is 2.8 s after opening, before the 5 s clip could end by itself, so the link press is
    // what moves the list on.
    w.Seconds(1.2f);
    EXPECT_EQ(w.TextOf(kTitle), "SKY HOP");
}

TEST(PromoPanel, ClosedPanelShowsOnlyItsFrameWhenOpenedAgain) {
    PromoWorld w;
    w.OpenPanel();
    w.Seconds(2.0f);
    ASSERT_TRUE(w.Tap("/Panels/PromoPanel/Frame/CloseButton"));
    EXPECT_FALSE(w.Shown(kPanel));
    EXPECT_TRUE(w.handler->checkStopVideo);
    const int index = w.handler->currentVideoIndex;
    w.OpenPanel();
    w.Seconds(1.2f);
    EXPECT_TRUE(w.Shown("/Panels/PromoPanel/Frame"));
    // Eight seconds is longer than the 5 s first clip, so a list that was playing would have moved
    // on by now.
    w.Seconds(8.0f);
    EXPECT_EQ(w.handler->currentVideoIndex, 0) << "opening restarts the list";
    EXPECT_EQ(w.TextOf(kTitle), "ROLL RUSH") << "and nothing new plays";
    (void)index;
}

TEST(PromoPanel, FollowsThePanelMusicRule) {
    for (int music : {0, 1}) {
        // Each music value gets a fresh world, so the panel and track states of one run do not
        // carry into the next.
        PromoWorld w;
        SceneWorld::SetPref(PrefKeys::kMusic, music);
        // The switch is stored after the menu has opened, so the wait lets the sound manager's
        // second pass, 2 s after its start, pick it up.
        w.Seconds(2.5f);
        SoundsManager* sounds = SoundsManager::Existing();
        engine::AudioSource* track = sounds->bgMusic.Get();
        auto* own = w.Find(kPanel)->GetComponent<engine::AudioSource>();
        // The track counts as playing even with music stored as 1: the switch changes the volume,
        // not the playback.
        EXPECT_TRUE(track->isPlaying());
        w.OpenPanel();
        EXPECT_FALSE(track->isPlaying()) << music;
        EXPECT_TRUE(own->isPlaying()) << music;
        // A stored 1 means music off, so the panel's own source runs at volume 0; a stored 0 gives
        // full volume.
        EXPECT_FLOAT_EQ(own->volume, music == 1 ? 0.0f : 1.0f);
        // The close button is part of the frame, which shows only after 1 s.
        w.Seconds(1.6f);
        ASSERT_TRUE(w.Tap("/Panels/PromoPanel/Frame/CloseButton"));
        EXPECT_TRUE(track->isPlaying()) << "track 1 resumes";
    }
}

TEST(MenuPanels, BackKeyClosesTheOpenPanelFirst) {
    PromoWorld w;
    ASSERT_TRUE(w.Tap("/MenuCanvas/SettingsButton"));
    EXPECT_TRUE(w.Shown("/Panels/SettingsPanel"));
    w.engine.GetModule<engine::InputSystem>()->BackKey();
    // The key press is followed by one frame in which the menu can act on it. The scene check
    // below makes sure that closing the panel used the press up.
    w.engine.Frame();
    EXPECT_FALSE(w.Shown("/Panels/SettingsPanel"));
    EXPECT_EQ(w.SceneName(), "MainMenu");
}

}  // namespace
}  // namespace zelvo::game::test
