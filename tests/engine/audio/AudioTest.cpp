/*
 * Checks how audio sources play, pause, overlap and report, without making a sound. The engine
 * runs on a silent backend that still moves each voice's playhead, so clips end on time as frames
 * are stepped. Tests set up sources, run frames and read the result from the source, from the
 * backend's voice or from the audio system's history of plays. Changes to a source that is already
 * playing are checked after a further frame, because that is when they reach its voice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "support/LoadAssert.h"

namespace zelvo::engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each test has its own engine and so its own history, which lets the counts of plays start from
// zero.
class Audio : public ::testing::Test {
protected:
    Engine engine;
    Scene* scene = engine.CreateScene("audio");
    AudioSystem* audio = engine.GetModule<AudioSystem>();

    // A null clip name gives a source without a sound. playOnAwake is on unless it is changed, so
    // it must be set before the activation, or the clip would start right there.
    AudioSource* NewSource(const char* name, const char* clip, bool playOnAwake = false) {
        GameObject* go = scene->CreateObject(name);
        go->SetActive(false);  // fields first, as a scene file would set them
        auto* s = go->AddComponent<AudioSource>();
        s->clip = clip ? SoundLibrary::Find(clip) : nullptr;
        s->playOnAwake = playOnAwake;
        go->SetActive(true);
        return s;
    }
    // Call it only for a source that has a live voice: a failed check does not stop the function,
    // and the state is read right after it.
    const SilentAudioBackend::VoiceState& Voice(const AudioSource* s) {
        const auto* state = audio->silentBackend()->State(s->voice());
        EXPECT_TRUE(state);
        return *state;
    }
    // Rounds to the nearest frame, so a division that comes out just below a whole number does not
    // lose one.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s / kFrame + 0.5f)); }
};

TEST_F(Audio, HeadlessRunsOnTheSilentBackend) {
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->silent());
    EXPECT_TRUE(audio->silentBackend());
}

TEST_F(Audio, PlayRunsTheClipToItsEndUnlessItLoops) {
    AudioSource* thud = NewSource("thud", "land");
    AudioSource* roll = NewSource("roll", "roll");
    roll->loop = true;
    thud->Play();
    roll->Play();
    EXPECT_TRUE(thud->isPlaying());
    Seconds(0.3f);
    EXPECT_TRUE(thud->isPlaying());
    EXPECT_NEAR(thud->time(), 0.3f, 0.02f);
    // Now at 0.5 s, past the clip's end.
    Seconds(0.2f);  // the thud is 0.45 s long
    EXPECT_FALSE(thud->isPlaying());
    Seconds(2.0f);  // the rolling loop is 2 s long
    EXPECT_TRUE(roll->isPlaying());
    // After 2.5 s the playhead has wrapped once and stands near 0.5 s. The history still ends with
    // the single entry for this source, since a wrap is not a new play.
    EXPECT_LT(roll->time(), 2.0f);
    EXPECT_EQ(audio->CountPlays("land"), 1);
    EXPECT_EQ(audio->history().back().source, "/roll");
}

TEST_F(Audio, PitchSpeedsThePlayheadAndVolumeReachesTheVoice) {
    AudioSource* s = NewSource("s", "land");
    s->pitch = 2.0f;
    s->volume = 0.4f;
    s->Play();
    // Read without a frame in between, so volume and pitch must be handed to the voice when it
    // starts.
    EXPECT_FLOAT_EQ(Voice(s).gain, 0.4f);
    EXPECT_FLOAT_EQ(Voice(s).pitch, 2.0f);
    // At double speed 0.45 s of sound lasts 0.225 s, so 0.25 s is just enough to finish it.
    Seconds(0.25f);
    EXPECT_FALSE(s->isPlaying()) << "0.45 s at double speed";
    s->Play();
    s->volume = 0.1f;
    s->mute = true;
    engine.Frame();
    EXPECT_FLOAT_EQ(Voice(s).gain, 0.0f) << "mute silences, volume is kept";
    s->mute = false;
    engine.Frame();
    EXPECT_FLOAT_EQ(Voice(s).gain, 0.1f);
    s->loop = true;
    engine.Frame();
    EXPECT_TRUE(Voice(s).loop);
}

TEST_F(Audio, PauseHoldsThePlayheadAndStopRewinds) {
    AudioSource* s = NewSource("music", "music_2");
    s->loop = true;
    s->Play();
    Seconds(1.0f);
    s->Pause();
    const float at = s->time();
    Seconds(1.0f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // The playhead must not creep at all while paused, hence the comparison with the stored value
    // and not with a rough time.
    EXPECT_FLOAT_EQ(s->time(), at);
    s->UnPause();
    Seconds(0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), at + 0.5f, 0.02f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->Play();
    EXPECT_NEAR(s->time(), 0.0f, 1e-6f) << "Play starts from the beginning";
}

TEST_F(Audio, OneShotsOverlapTheClipAndEachOther) {
    AudioSource* s = NewSource("ui", "music_3");
    s->loop = true;
    s->volume = 0.5f;
    s->Play();
    const AudioClipPtr coin = SoundLibrary::Find("coin");
    s->PlayOneShot(coin, 0.6f);
    // Puts the two one-shots a frame apart, so they overlap without starting together.
    engine.Frame();
    s->PlayOneShot(coin);
    EXPECT_EQ(s->oneShotsPlaying(), 2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(audio->history().back().volume, 0.5f);
    // A one-shot's own volume is multiplied by the source's: 0.5 * 0.6 = 0.3. The later one has no
    // volume of its own and plays at the source's 0.5.
    EXPECT_FLOAT_EQ(audio->history()[audio->history().size() - 2].volume, 0.3f);
    Seconds(0.8f);  // the coin is 0.7 s long
    EXPECT_EQ(s->oneShotsPlaying(), 0);
    EXPECT_TRUE(s->isPlaying());
    s->PlayOneShot(coin);
    s->Stop();
    EXPECT_EQ(s->oneShotsPlaying(), 0) << "Stop silences the one-shots too";
    // The third one counts although Stop cut it off at once, because the history records starts.
    EXPECT_EQ(audio->CountPlays("coin"), 3);
}

TEST_F(Audio, ADisabledSourceIsSilentAndDoesNotPlayOnAwake) {
    LogCapture log;
    GameObject* go = scene->CreateObject("panel");
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = SoundLibrary::Find("menu_music");
    s->loop = true;
    // Disabled before the object becomes active, so that the activation meets a disabled source.
    s->SetEnabled(false);
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying()) << "a disabled source does not play on awake";
    s->Play();
    s->PlayOneShot(SoundLibrary::Find("pop"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotsPlaying(), 0);
    EXPECT_EQ(audio->CountPlays("menu_music") + audio->CountPlays("pop"), 0);
    int warnings = 0;
    // Counts the log lines that name this object. Play and PlayOneShot were both refused, yet they
    // share one warning.
    for (const auto& l : log.Lines()) warnings += l.find("/panel") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "said once";

    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying()) << "plays on awake when it becomes enabled";
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying()) << "deactivating stops it";
    // playOnAwake applies to each activation, not just the first.
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Audio, TheListenerVolumeScalesEverything) {
    AudioListener::SetVolume(0.25f);
    // The new volume reaches the backend with the next frame. It is held as one gain for the
    // listener, separate from the gains of the voices.
    engine.Frame();
    EXPECT_FLOAT_EQ(audio->silentBackend()->listenerGain(), 0.25f);
}

TEST(AudioScenes, SceneFilesNameLibraryClips) {
    EngineConfig config;
    config.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/audio";
    Engine engine{config};
    ASSERT_LOADED(engine.LoadSceneNow("sounds"));
    Scene* s = engine.activeScene();
    auto* music = s->FindPath("/Music")->GetComponent<AudioSource>();
    auto* buttons = s->FindPath("/Buttons")->GetComponent<AudioSource>();
    // Compares the clip handles themselves: the scene file and the library must yield the same
    // clip for one name.
    EXPECT_EQ(music->clip, SoundLibrary::Find("music_1"));
    EXPECT_TRUE(music->isPlaying()) << "play on awake";
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    EXPECT_FALSE(buttons->isPlaying());
    // A source without a clip is valid in a scene file, unlike the unknown name tried below.
    EXPECT_FALSE(s->FindPath("/Silent")->GetComponent<AudioSource>()->clip);

    const std::string rel = "scenes/tmp_bad_clip.json";
    {
        // The braces close the stream, so the whole text is on disk before the loader reads it.
        std::ofstream out(engine.AssetPath(rel));
        out << R"({"objects":[{"name":"A","components":[{"type":"AudioSource","clip":"klick"}]}]})";
    }
    // A scene of its own takes the failed build, so the loaded one stays as it is. The temporary
    // file is deleted before the check, so a failure leaves nothing in the fixtures folder.
    Scene scratch("check", -1, rel);
    const std::string err = SceneLoader::BuildInto(scratch, rel).message();
    std::filesystem::remove(engine.AssetPath(rel));
    EXPECT_NE(err.find("/objects/0/components/0/clip: unknown sound \"klick\""), std::string::npos)
        << err;
}

}  // namespace
}  // namespace zelvo::engine::test
