/*
 * Publishes itself in a static reference on Awake, keeps its object across scene loads, and calls
 * Play on each enable if a source is assigned.
 */
#include "game/frontend/AudioManger_Custom.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {
using namespace zelvo::engine;

Ref<AudioManger_Custom> AudioManger_Custom::Instance;

ZELVO_COMPONENT(AudioManger_Custom, Component) { ZELVO_FIELDS(SoundSource); }

void AudioManger_Custom::Awake() {
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void AudioManger_Custom::OnEnable() {
    if (SoundSource) SoundSource->Play();
}

}  // namespace zelvo::game
