/*
 * Checks how the sound manager turns the stored music and sfx switches into volumes, and which
 * source each of its play and stop calls touches. The fixture wires one manager to silent sources
 * at half volume, so a volume that was written differs from one left alone. Some tests call the
 * manager directly, while others run frames to reach its own passes at the first frame and 2 s
 * later. Two tests stand apart with their own engine: a second manager that must remove itself,
 * and the menu music object that outlives its scene.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/frontend/AudioManger_Custom.h"
#include "game/frontend/SoundsManager.h"

namespace zelvo::game {
namespace {
using namespace zelvo::engine;

class Sounds : public ::testing::Test {
protected:
    AudioSource* Source(const char* name) {
        auto* s = scene->CreateObject(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = AudioClip::FromSamples(name, std::vector<float>(4410, 0.0f), 44100);
        // Half volume is neither of the values the switches write, 0 and 1, so an untouched source
        // can be told from a switched one.
        s->volume = 0.5f;
        return s;
    }
    void SetUp() override {
        sm = scene->CreateObject("SoundsManager")->AddComponent<SoundsManager>();
        sm->buttonClick = click = Source("click");
        sm->bgMusic = t1 = Source("t1");
        sm->bgMusic2 = t2 = Source("t2");
        sm->bgMusic3 = t3 = Source("t3");
        sm->GenericSource = generic = Source("generic");
        sm->WheelSound = AudioClip::FromSamples("wheel", std::vector<float>(4410, 0.0f), 44100);
    }
    Engine engine;
    Scene* scene = engine.CreateScene("s");
    SoundsManager* sm = nullptr;
    AudioSource *click, *t1, *t2, *t3, *generic;
};

TEST_F(Sounds, SwitchesApplyAtTheFirstFrameAndAgainTwoSecondsLater) {
    // Both switches are stored before the first frame, so that the manager's first pass already
    // finds them.
    PlayerPrefs::SetInt("music", 1);
    PlayerPrefs::SetInt("sfx", 1);
    engine.Frame();
    for (auto* t : {t1, t2, t3}) EXPECT_FLOAT_EQ(t->volume, 0.0f);
    EXPECT_FLOAT_EQ(click->volume, 0.0f);
    EXPECT_FLOAT_EQ(generic->volume, 0.5f) << "the one-off player is never switched";
    // The switches are applied once more after 2 s, as they always were.
    t1->volume = 0.5f;
    // 1.8 s is still before the second pass, so the volume set by hand must hold; the next 0.3 s
    // bring the total to 2.1 s and take it past the pass.
    engine.RunSeconds(1.8f);
    EXPECT_FLOAT_EQ(t1->volume, 0.5f);
    engine.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(t1->volume, 0.0f);
}

TEST(SoundsDuplicate, ASecondManagerDestroysItselfAndTouchesNothing) {
    Engine engine;
    Scene* scene = engine.CreateScene("s");
    auto* first = scene->CreateObject("SoundsManager")->AddComponent<SoundsManager>();
    // The frame lets the first manager settle as the instance before the copy exists.
    engine.Frame();
    auto* track = scene->CreateObject("Track")->AddComponent<AudioSource>();
    track->playOnAwake = false;
    track->volume = 0.5f;
    PlayerPrefs::SetInt("music", 1);
    auto* copy = scene->CreateObject("Copy")->AddComponent<SoundsManager>();
    // The copy gets a track of its own: had it applied the stored music 1, the volume would have
    // dropped from 0.5 to 0.
    copy->bgMusic = track;
    // 2.5 s covers both moments at which a manager applies its switches.
    engine.RunSeconds(2.5f);
    EXPECT_EQ(SoundsManager::Instance(), first);
    EXPECT_EQ(scene->FindPath("/Copy"), nullptr) << "the duplicate's object is destroyed";
    EXPECT_FLOAT_EQ(track->volume, 0.5f) << "the duplicate applied no switches";
}

TEST_F(Sounds, AnyNonZeroMusicValueSilencesTheTracks) {
    struct Case {
        int music, sfx;
        float tracks, click;
    };
    for (const Case& c : {Case{0, 0, 1, 1}, Case{1, 0, 0, 1}, Case{2, 3, 0, 0}}) {
        PlayerPrefs::SetInt("music", c.music);
        PlayerPrefs::SetInt("sfx", c.sfx);
        // Called directly, with no frame run, so the volumes must change within the call. A switch
        // that is on sets full volume and does not bring back the earlier 0.5.
        sm->SetSoundsVolume();
        EXPECT_FLOAT_EQ(t2->volume, c.tracks) << c.music;
        EXPECT_FLOAT_EQ(click->volume, c.click) << c.sfx;
    }
}

TEST_F(Sounds, PlayBGMusicLeavesOnlyTrackOne) {
    // The first frame is run beforehand so that the manager's start is over and cannot disturb the
    // calls below.
    engine.Frame();
    sm->PlayBGMusic2();
    EXPECT_TRUE(t2->isPlaying());
    sm->PlayBGMusic();
    EXPECT_TRUE(t1->isPlaying());
    EXPECT_FALSE(t2->isPlaying());
    EXPECT_FALSE(t3->isPlaying());
    // Track 1 is the one playing at this point, and this call must stop it, whatever number its
    // name carries.
    sm->PlayBGMusicStop3();
    EXPECT_FALSE(t1->isPlaying());
}

TEST_F(Sounds, GameMusicActivationAndTheWheel) {
    sm->GameMusicActivation(true);
    // The game music is turned up on track 3, to a low 0.075 and not to full volume.
    EXPECT_FLOAT_EQ(t3->volume, 0.075f);
    sm->GameMusicActivation(false);
    EXPECT_FLOAT_EQ(t1->volume, 0.0f);
    sm->SpinWheelSound(true);
    EXPECT_EQ(click->oneShotsPlaying(), 1) << "the wheel one-shot plays on the click source";
    // This call uses the generic source, unlike the one above, so the two one-shot counts stay
    // separate.
    sm->SpinWheelSoundPlay();
    EXPECT_EQ(generic->oneShotsPlaying(), 1);
    // The source must be playing first, since switching the wheel off pauses it and does not stop
    // it.
    click->Play();
    sm->SpinWheelSound(false);
    EXPECT_TRUE(click->isPaused());
}

TEST(MenuMusic, SurvivesSceneChangesAndPlaysWhenActive) {
    Engine engine;
    Scene* scene = engine.CreateScene("menu");
    GameObject* g = scene->CreateObject("MenuMusic");
    // The object stays inactive while it is put together, so the component wakes at
    // SetActive(true) with SoundSource already assigned.
    g->SetActive(false);
    auto* src = g->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = AudioClip::FromSamples("m", std::vector<float>(4410, 0.0f), 44100);
    auto* m = g->AddComponent<AudioManger_Custom>();
    m->SoundSource = src;
    g->SetActive(true);
    EXPECT_EQ(AudioManger_Custom::Instance.Get(), m);
    // playOnAwake is off, so the source plays because the component started it.
    EXPECT_TRUE(src->isPlaying());
    // The object was created in the menu scene; being in the persistent scene now is what lets it
    // survive a scene change.
    EXPECT_EQ(g->scene(), engine.persistentScene());
}

}  // namespace
}  // namespace zelvo::game
