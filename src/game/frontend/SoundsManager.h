#pragma once
// The scene's shared sound players: the click, three background tracks, the lost-ball sound,
// a one-off player and the spin-wheel sound, and the music and click switches that drive them.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Singleton.h"

namespace zelvo::game {

class SoundsManager : public engine::SimpleSingleton<SoundsManager> {
public:
    engine::Ref<engine::AudioSource> buttonClick;
    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<engine::AudioSource> bgMusic2;
    engine::Ref<engine::AudioSource> bgMusic3;
    engine::Ref<engine::AudioSource> ballLost;
    engine::Ref<engine::AudioSource> GenericSource;
    engine::AudioClipPtr WheelSound;
    engine::AudioClipPtr BallSwapSound;
    float AllMusicVolium = 0.075f;

    void Awake() override;
    void Start() override;

    void SetSoundsVolume();
    void ButtonClickPlay();
    void PlayBGMusicStop();
    void PlayBGMusicStop2();
    void PlayBGMusicStop3();
    void PlayBGMusic();
    void PlayBGMusic2();
    void PlayBGMusic3();
    void GenericFun(const engine::AudioClipPtr& clip);
    void SpinWheelSoundPlay();
    void SpinWheelSound(bool on);
    void GameMusicActivation(bool on);

private:
    engine::Task ApplyVolumesLater();
    void StopTracks();
};

}  // namespace zelvo::game
