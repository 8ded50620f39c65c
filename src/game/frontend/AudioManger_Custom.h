#pragma once
// The menu music: one player that survives scene changes and plays whenever it is active.
// A gameplay level disables its source, which silences the menu music for the process.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace zelvo::game {

class AudioManger_Custom : public engine::Component {
public:
    static engine::Ref<AudioManger_Custom> Instance;  // the last created instance
    engine::Ref<engine::AudioSource> SoundSource;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace zelvo::game
