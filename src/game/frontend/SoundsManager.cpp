#include "game/frontend/SoundsManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {
using namespace zelvo::engine;

ZELVO_COMPONENT(SoundsManager, Component) {
    ZELVO_FIELDS(buttonClick, bgMusic, bgMusic2, bgMusic3, ballLost, GenericSource, WheelSound,
                 BallSwapSound, AllMusicVolium);
    ZELVO_OPS(SetSoundsVolume, ButtonClickPlay, PlayBGMusicStop, PlayBGMusicStop2, PlayBGMusicStop3,
              PlayBGMusic, PlayBGMusic2, PlayBGMusic3, SpinWheelSoundPlay, SpinWheelSound,
              GameMusicActivation);
}

void SoundsManager::Awake() {
    SimpleSingleton::Awake();
    if (isDuplicate()) return;
    // The stored switches hold from the first sound on: the tracks wake after this object
    // (they are its children) and start at the volumes set here.
    SetSoundsVolume();
}

void SoundsManager::Start() {
    if (isDuplicate()) return;
    SetSoundsVolume();  // for sources given after Awake
    StartCoroutine(ApplyVolumesLater());
}

Task SoundsManager::ApplyVolumesLater() {
    co_await WaitForSeconds(2.0f);
    SetSoundsVolume();
}

void SoundsManager::SetSoundsVolume() {
    const float music = PlayerPrefs::GetInt(PrefKeys::kMusic, 0) == 0 ? 1.0f : 0.0f;
    for (auto* track : {bgMusic.Get(), bgMusic2.Get(), bgMusic3.Get()}) {
        if (track) track->volume = music;
    }
    if (buttonClick)
        buttonClick->volume = PlayerPrefs::GetInt(PrefKeys::kSfx, 0) == 0 ? 1.0f : 0.0f;
}

void SoundsManager::ButtonClickPlay() {
    if (buttonClick) buttonClick->Play();
    // The vibration switch is read here; nothing in the game vibrates.
    (void)PlayerPrefs::GetInt(PrefKeys::kHaptics, 0);
}

void SoundsManager::StopTracks() {
    for (auto* track : {bgMusic.Get(), bgMusic2.Get(), bgMusic3.Get()}) {
        if (track) track->Stop();
    }
}

void SoundsManager::PlayBGMusicStop() { StopTracks(); }
void SoundsManager::PlayBGMusicStop2() { StopTracks(); }
void SoundsManager::PlayBGMusicStop3() { StopTracks(); }

void SoundsManager::PlayBGMusic() {
    // Levels 1 and 2 would pick tracks 2 and 3, but the call always ends on track 1.
    StopTracks();
    if (bgMusic) bgMusic->Play();
}

void SoundsManager::PlayBGMusic2() {
    StopTracks();
    if (bgMusic2) bgMusic2->Play();
}

void SoundsManager::PlayBGMusic3() {
    StopTracks();
    if (bgMusic3) bgMusic3->Play();
}

void SoundsManager::GenericFun(const AudioClipPtr& clip) {
    if (!GenericSource) return;
    GenericSource->clip = clip;
    GenericSource->Play();
}

void SoundsManager::SpinWheelSoundPlay() {
    if (GenericSource && WheelSound) GenericSource->PlayOneShot(WheelSound, 1.0f);
}

void SoundsManager::SpinWheelSound(bool on) {
    if (!buttonClick) return;
    if (on) {
        if (WheelSound) buttonClick->PlayOneShot(WheelSound, 1.0f);
    } else {
        buttonClick->Pause();
    }
}

void SoundsManager::GameMusicActivation(bool on) {
    const float v = on ? AllMusicVolium : 0.0f;
    for (auto* track : {bgMusic.Get(), bgMusic2.Get(), bgMusic3.Get()}) {
        if (track) track->volume = v;
    }
}

}  // namespace zelvo::game
