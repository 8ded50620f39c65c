/*
 * Drives the level manager's settings operations directly, without the real scenes, and checks the
 * stored switches, source volumes, playback and opened links. The fixture writes a small config
 * file, starts an engine on it and wires a level manager and a sound manager to silent sources.
 * The level manager's calls store values in PlayerPrefs and act on the sound manager's tracks, so
 * a test reads the result from either end. The link tests look at the addresses the device module
 * recorded, and a separate engine with bad settings covers the refusals.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/device/DeviceModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {
namespace {
using namespace zelvo::engine;

// The settings panel's operations on the level manager, with a sound manager whose tracks
// and panel music are silent clips: what is checked is which source plays at what volume.
class SettingsPanel : public ::testing::Test {
protected:
    // Static because it runs while the engine member is being initialised, before the rest of the
    // fixture exists.
    static EngineConfig Config(const std::string& links) {
        // One file per test process: ctest runs the cases of this fixture side by side.
        const std::string path =
            testing::TempDir() + "settings_panel_" + std::to_string(::getpid()) + ".toml";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the engine reads it.
        std::ofstream(path) << "[links]\n" << links;
        EngineConfig c;
        c.options["config"] = path;
        return c;
    }
    AudioSource* Source(const char* name) {
        auto* s = scene->CreateObject(name)->AddComponent<AudioSource>();
        // Without this a source could start by itself, and isPlaying would no longer show what the
        // calls under test did.
        s->playOnAwake = false;
        s->loop = true;
        // 4410 samples at 44100 Hz last 0.1 s; looping keeps such a short clip playing until
        // something stops it.
        s->clip = AudioClip::FromSamples(name, std::vector<float>(4410, 0.0f), 44100);
        return s;
    }
    void SetUp() override {
        sm = scene->CreateObject("SoundsManager")->AddComponent<SoundsManager>();
        sm->buttonClick = click = Source("click");
        sm->bgMusic = t1 = Source("t1");
        sm->bgMusic2 = t2 = Source("t2");
        sm->bgMusic3 = t3 = Source("t3");
        lm = scene->CreateObject("LevelManager")->AddComponent<LevelManager>();
        lm->IsTestMode = true;
        number = scene->CreateObject("LevelNumber")->AddComponent<Text>();
        lm->LevelNumber = number;
        lm->settingsSound = panelMusic = Source("panelMusic");
        // Track 1 starts out playing, so that the panel has something to stop.
        t1->Play();
    }

    Engine engine{
        Config("privacy_policy = \"https://zelvo.test/privacy\"\n"
               "more_games = \"https://zelvo.test/games\"\n")};
    // Built from the engine, so it must stay declared after it: members are initialised in the
    // order of declaration.
    Scene* scene = engine.CreateScene("s");
    SoundsManager* sm = nullptr;
    LevelManager* lm = nullptr;
    Text* number = nullptr;
    AudioSource *click, *t1, *t2, *t3, *panelMusic;
};

TEST_F(SettingsPanel, OpeningStopsTheTracksAndOnlyMusicOneSilencesThePanel) {
    struct Case {
        int music;
        float panelVolume, trackVolume;
    };
    // Music 2 tells the two rules apart: the tracks go silent for any non-zero value, while the
    // panel's music goes silent for exactly 1.
    for (const Case c : {Case{0, 1.0f, 1.0f}, Case{1, 0.0f, 0.0f}, Case{2, 1.0f, 0.0f}}) {
        PlayerPrefs::SetInt("music", c.music);
        sm->SetSoundsVolume();
        // The round before stopped the track and hid the level number, so both are put back before
        // Settings is called again.
        t1->Play();
        number->gameObject()->SetActive(true);
        lm->Settings();
        EXPECT_FALSE(number->gameObject()->activeSelf()) << "music " << c.music;
        EXPECT_FALSE(t1->isPlaying() || t2->isPlaying() || t3->isPlaying()) << c.music;
        EXPECT_FLOAT_EQ(panelMusic->volume, c.panelVolume) << "music " << c.music;
        EXPECT_FLOAT_EQ(t1->volume, c.trackVolume) << "music " << c.music;
    }
}

TEST_F(SettingsPanel, SwitchingMusicOnWhileOpenKeepsTheTracksStopped) {
    // Settings is not called in this test and SetUp left track 1 playing, so it is the Music calls
    // that must stop it.
    lm->Music(1);
    // The default of -1 tells a key that was never stored from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 1);
    EXPECT_FLOAT_EQ(panelMusic->volume, 0.0f) << "the panel's music follows at once";
    EXPECT_FLOAT_EQ(t2->volume, 0.0f);
    lm->Music(0);
    EXPECT_FLOAT_EQ(t1->volume, 1.0f);
    EXPECT_FALSE(t1->isPlaying()) << "the panel stopped the tracks";
    EXPECT_FLOAT_EQ(panelMusic->volume, 1.0f);

    // Closing brings the level number back and restarts track 1 alone, whichever switches were
    // used in between.
    lm->SettingsContinue();
    EXPECT_TRUE(number->gameObject()->activeSelf());
    EXPECT_TRUE(t1->isPlaying());
    EXPECT_FALSE(t2->isPlaying() || t3->isPlaying());
}

TEST_F(SettingsPanel, EffectsAndHapticsAreStored) {
    // As with music, 1 is off and 0 is on.
    lm->SFX(1);
    EXPECT_EQ(PlayerPrefs::GetInt("sfx", -1), 1);
    EXPECT_FLOAT_EQ(click->volume, 0.0f);
    lm->SFX(0);
    EXPECT_FLOAT_EQ(click->volume, 1.0f);
    lm->Haptics(1);
    EXPECT_EQ(PlayerPrefs::GetInt("haptics", -1), 1);
    lm->ButtonClick();
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(SettingsPanel, LinksOpenTheConfiguredAddresses) {
    lm->PrivacyPolicy();
    lm->MoreGames();
    // The addresses come from the config file and must appear in the order of the two calls, which
    // also catches swapped links.
    EXPECT_EQ(engine.GetModule<DeviceModule>()->openedUrls(),
              (std::vector<std::string>{"https://zelvo.test/privacy", "https://zelvo.test/games"}));
    EXPECT_TRUE(click->isPlaying());
}

// A plain test rather than a fixture case, because the engine must start with a different config.
// The file name differs from the fixture's, so the two do not overwrite each other.
TEST(SettingsPanelLinks, BadOrMissingAddressesAreRefusedWithALogLine) {
    const std::string path =
        testing::TempDir() + "settings_panel_bad_" + std::to_string(::getpid()) + ".toml";
    // One link has a scheme that is refused and the other key is absent, so each call takes a
    // different way to its log line.
    std::ofstream(path) << "[links]\nprivacy_policy = \"file:///etc/passwd\"\n";
    EngineConfig c;
    c.options["config"] = path;
    Engine engine(c);
    // Created after the engine, so the lines it holds come from the calls below and not from
    // startup.
    LogCapture log;
    auto* lm = engine.CreateScene("s")->CreateObject("LevelManager")->AddComponent<LevelManager>();
    lm->PrivacyPolicy();
    lm->MoreGames();
    EXPECT_TRUE(engine.GetModule<DeviceModule>()->openedUrls().empty());
    EXPECT_TRUE(log.Contains("only http and https")) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("links.more_games is empty or missing"))
        << ::testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace zelvo::game
