#pragma once
// A sound emitter on a scene object: one clip with volume, pitch, loop and mute, plus
// overlapping one-shots. A disabled or inactive source is silent and does not play.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace zelvo::engine {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;  // plays each time the source becomes active and enabled
    bool mute = false;
    float spatialBlend = 0.0f;  // 0: plays at the listener; 1: placed at this object

    // Plays `clip` from its start (restarting it if it plays already).
    void Play();
    // Pauses the clip and the one-shots; UnPause continues them.
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays `sound` once on top of whatever plays, at volume * `volumeScale`.
    void PlayOneShot(const AudioClipPtr& sound, float volumeScale = 1.0f);

    // The clip plays (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    bool isPaused() const;
    float time() const;  // seconds into the clip
    int oneShotsPlaying() const;
    // The backend voice of the clip (0 before the first Play): tests read its state.
    AudioBackend::Voice voice() const { return voice_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the AudioSystem each frame: pushes volume, pitch, loop and placement.
    void Sync(AudioBackend& backend);

private:
    struct OneShot {
        AudioBackend::Voice voice;
        float scale;
    };
    bool CanPlay(const char* what);
    void Join();  // registers with the audio module once
    float Gain(float scale) const;
    AudioSystem* system_ = nullptr;
    AudioBackend::Voice voice_ = 0;
    std::vector<OneShot> oneShots_;
    bool warnedDisabled_ = false;
};

}  // namespace zelvo::engine
