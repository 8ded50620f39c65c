/*
 * Turns the fields of a scene component into calls on backend voices. The clip has one voice,
 * taken on the first successful Play and kept until OnDestroy, while a one-shot borrows its own
 * from the AudioSystem's pool. Play and PlayOneShot pass through CanPlay, which also joins the
 * system if Awake found none. After a start, Sync carries field changes to the voices and gives
 * back those of finished one-shots.
 */
#include "engine/audio/AudioSource.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace zelvo::engine {

ZELVO_COMPONENT(AudioSource, Component) {
    ZELVO_FIELDS(clip, volume, pitch, loop, playOnAwake, mute, spatialBlend);
    ZELVO_OPS(Play, Pause, UnPause, Stop);
}

namespace {
constexpr std::size_t kMaxOneShots = 8;  // per source; the oldest gives way
}

void AudioSource::Join() {
    if (system_) return;
    system_ = AudioSystem::Current();
    if (system_) system_->Add(this);
}

void AudioSource::Awake() { Join(); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Stop silences the clip's voice but keeps it, so it is released here. Stop and both system calls
// need system_, which is why the pointer is cleared last.
void AudioSource::OnDestroy() {
    if (!system_) return;
    Stop();
    if (voice_) system_->ReleaseVoice(voice_);
    voice_ = 0;
    system_->Remove(this);
    system_ = nullptr;
}

bool AudioSource::CanPlay(const char* what) {
    Join();
    if (!system_) return false;
    if (!isActiveAndEnabled()) {
        // A disabled source stays silent; say so once, it usually is a scene-data slip.
        if (!warnedDisabled_) {
            spdlog::warn("AudioSource on {}: {} ignored, the source is disabled or inactive",
                         gameObject()->Path(), what);
            warnedDisabled_ = true;
        }
        return false;
    }
    return true;
}

// With volume 0.5 and a scale of 0.5 the voice gets 0.25; a negative product becomes 0.
float AudioSource::Gain(float scale) const { return mute ? 0.0f : std::max(0.0f, volume * scale); }

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) return;
    AudioBackend& b = system_->backend();
    if (!voice_) voice_ = system_->AcquireVoice();
    if (!voice_) return;
    // A pooled voice still has its last user's settings, so gain, pitch, loop and placement are
    // set before the sound starts.
    Sync(b);
    b.Start(voice_, clip, 0.0f);
    system_->Record(*this, clip->name(), false, volume, pitch);
}

void AudioSource::PlayOneShot(const AudioClipPtr& sound, float volumeScale) {
    if (!sound || !CanPlay("PlayOneShot")) return;
    AudioBackend& b = system_->backend();
    Sync(b);  // frees the voices of finished one-shots
    // With eight one-shots still playing or paused, a ninth cuts off the front entry, which is the
    // oldest because new ones are appended.
    if (oneShots_.size() >= kMaxOneShots) {
        b.Stop(oneShots_.front().voice);
        system_->ReleaseVoice(oneShots_.front().voice);
        oneShots_.erase(oneShots_.begin());
    }
    const AudioBackend::Voice v = system_->AcquireVoice();
    if (!v) return;
    oneShots_.push_back({v, volumeScale});
    // The voice may have looped a clip for its former owner. Left looping, the one-shot would not
    // end and Sync would not get its voice back.
    b.SetLooping(v, false);
    b.SetGain(v, Gain(volumeScale));
    b.SetPitch(v, pitch);
    b.SetPlacement(v, spatialBlend >= 0.5f, transform()->position());
    b.Start(v, sound, 0.0f);
    system_->Record(*this, sound->name(), true, volume * volumeScale, pitch);
}

void AudioSource::Pause() {
    if (!system_) return;
    AudioBackend& b = system_->backend();
    if (voice_) b.Pause(voice_);
    for (const auto& s : oneShots_) b.Pause(s.voice);
}

void AudioSource::UnPause() {
    if (!system_ || !isActiveAndEnabled()) return;
    AudioBackend& b = system_->backend();
    if (voice_) b.Resume(voice_);
    for (const auto& s : oneShots_) b.Resume(s.voice);
}

void AudioSource::Stop() {
    if (!system_) return;
    AudioBackend& b = system_->backend();
    if (voice_) b.Stop(voice_);
    for (const auto& s : oneShots_) {
        b.Stop(s.voice);
        system_->ReleaseVoice(s.voice);
    }
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return system_ && voice_ && system_->backend().IsPlaying(voice_);
}

bool AudioSource::isPaused() const {
    return system_ && voice_ && system_->backend().IsPaused(voice_);
}

float AudioSource::time() const {
    return system_ && voice_ ? system_->backend().Offset(voice_) : 0.0f;
}

int AudioSource::oneShotsPlaying() const {
    if (!system_) return 0;
    int n = 0;
    for (const auto& s : oneShots_) n += system_->backend().IsPlaying(s.voice);
    return n;
}

void AudioSource::Sync(AudioBackend& b) {
    // This is a switch, not a mix: 0.49 plays at the listener, 0.5 at the object's position.
    const bool spatial = spatialBlend >= 0.5f;
    const Vec3 where = spatial ? transform()->position() : Vec3(0.0f);
    if (voice_) {
        b.SetGain(voice_, Gain(1.0f));
        b.SetPitch(voice_, pitch);
        b.SetLooping(voice_, loop);
        b.SetPlacement(voice_, spatial, where);
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        // Both tests are needed: a paused one-shot is not playing either, and releasing it would
        // leave UnPause nothing to resume.
        if (!b.IsPlaying(it->voice) && !b.IsPaused(it->voice)) {
            // Finished: its voice goes back to the pool (devices have few).
            if (system_) system_->ReleaseVoice(it->voice);
            it = oneShots_.erase(it);
            continue;
        }
        b.SetGain(it->voice, Gain(it->scale));
        b.SetPitch(it->voice, pitch);
        b.SetPlacement(it->voice, spatial, where);
        ++it;
    }
}

}  // namespace zelvo::engine
