/*
 * Imitates a sound device with a table of voice states. The setters only store values; Update
 * moves the playheads by real time and decides when a clip ends or wraps. Pausing is a flag on top
 * of playing, so a paused voice still has playing set, and the two queries combine both flags.
 * Calls with an unknown voice change nothing.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

namespace zelvo::engine {

// Numbers count up from 1 and are not reused, which leaves 0 free to mean no voice.
AudioBackend::Voice SilentAudioBackend::CreateVoice() {
    const Voice v = next_++;
    voices_.emplace(v, VoiceState{});
    return v;
}

void SilentAudioBackend::DestroyVoice(Voice v) { voices_.erase(v); }

void SilentAudioBackend::Start(Voice v, const AudioClipPtr& clip, float offsetSeconds) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    VoiceState& s = it->second;
    s.clip = clip;
    // For a 3 s clip, an offset of 5 becomes 3 and -1 becomes 0.
    s.offset = clip ? std::fmin(std::fmax(0.0f, offsetSeconds), clip->length()) : 0.0f;
    s.playing = clip != nullptr;
    s.paused = false;
}

void SilentAudioBackend::Pause(Voice v) {
    if (auto it = voices_.find(v); it != voices_.end() && it->second.playing)
        it->second.paused = true;
}

void SilentAudioBackend::Resume(Voice v) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.paused = false;
}

// The clip stays in the state, so it can still be read after the stop.
void SilentAudioBackend::Stop(Voice v) {
    if (auto it = voices_.find(v); it != voices_.end()) {
        it->second.playing = false;
        it->second.paused = false;
        it->second.offset = 0.0f;
    }
}

void SilentAudioBackend::SetGain(Voice v, float gain) {
    // Stored as given, without the clamping the OpenAL backend does.
    if (auto it = voices_.find(v); it != voices_.end()) it->second.gain = gain;
}

void SilentAudioBackend::SetPitch(Voice v, float pitch) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.pitch = pitch;
}

void SilentAudioBackend::SetLooping(Voice v, bool loop) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.loop = loop;
}

void SilentAudioBackend::SetPlacement(Voice v, bool spatial, const Vec3& position) {
    if (auto it = voices_.find(v); it != voices_.end()) {
        it->second.spatial = spatial;
        it->second.position = position;
    }
}

void SilentAudioBackend::SetListener(const Vec3&, const Quat&, float gain) { listenerGain_ = gain; }

bool SilentAudioBackend::IsPlaying(Voice v) const {
    auto it = voices_.find(v);
    return it != voices_.end() && it->second.playing && !it->second.paused;
}

bool SilentAudioBackend::IsPaused(Voice v) const {
    auto it = voices_.find(v);
    return it != voices_.end() && it->second.playing && it->second.paused;
}

float SilentAudioBackend::Offset(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? 0.0f : it->second.offset;
}

void SilentAudioBackend::Update(float realSeconds) {
    for (auto& [id, s] : voices_) {
        if (!s.playing || s.paused || !s.clip) continue;
        const float length = s.clip->length();
        // Pitch scales the playhead: 0.5 s at pitch 2 advances 1 s. A negative pitch holds it
        // still.
        s.offset += realSeconds * std::fmax(0.0f, s.pitch);
        if (s.offset < length) continue;
        // A looping 2 s clip that reaches 2.2 goes on at 0.2, and fmod also covers steps longer
        // than the clip. A clip of zero length ends even when looping, since fmod by 0 gives no
        // number.
        if (s.loop && length > 0.0f) {
            s.offset = std::fmod(s.offset, length);
        } else {
            s.playing = false;
            s.offset = 0.0f;
        }
    }
}

// The pointer stays valid while other voices come and go, but not after DestroyVoice for this one.
const SilentAudioBackend::VoiceState* SilentAudioBackend::State(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace zelvo::engine
