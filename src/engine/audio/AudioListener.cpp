/*
 * Registers listeners with the current AudioSystem and passes the volume through to it, so the
 * volume is one value shared by all listeners.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"

namespace zelvo::engine {

ZELVO_COMPONENT(AudioListener, Component) {}

float AudioListener::volume() {
    AudioSystem* s = AudioSystem::Current();
    return s ? s->masterVolume : 1.0f;
}

// Negative values become 0; without a current system the value is dropped.
void AudioListener::SetVolume(float value) {
    if (AudioSystem* s = AudioSystem::Current()) s->masterVolume = std::max(0.0f, value);
}

void AudioListener::Awake() {
    if (AudioSystem* s = AudioSystem::Current()) s->Add(this);
}

void AudioListener::OnDestroy() {
    if (AudioSystem* s = AudioSystem::Current()) s->Remove(this);
}

}  // namespace zelvo::engine
