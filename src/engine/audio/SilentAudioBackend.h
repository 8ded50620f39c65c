#pragma once
// The audio backend of headless runs and of machines without a sound device: no sound, but
// every voice keeps its full state (clip, gain, pitch, loop, playhead), so sound logic runs
// and can be checked exactly as with a device.
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace zelvo::engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct VoiceState {
        AudioClipPtr clip;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        bool spatial = false;
        float gain = 1.0f;
        float pitch = 1.0f;
        float offset = 0.0f;
        Vec3 position{0.0f};
    };

    bool silent() const override { return true; }
    Voice CreateVoice() override;
    void DestroyVoice(Voice v) override;
    void Start(Voice v, const AudioClipPtr& clip, float offsetSeconds) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void Stop(Voice v) override;
    void SetGain(Voice v, float gain) override;
    void SetPitch(Voice v, float pitch) override;
    void SetLooping(Voice v, bool loop) override;
    void SetPlacement(Voice v, bool spatial, const Vec3& position) override;
    void SetListener(const Vec3& position, const Quat& rotation, float gain) override;
    bool IsPlaying(Voice v) const override;
    bool IsPaused(Voice v) const override;
    float Offset(Voice v) const override;
    void Update(float realSeconds) override;

    const VoiceState* State(Voice v) const;
    float listenerGain() const { return listenerGain_; }

private:
    std::unordered_map<Voice, VoiceState> voices_;
    Voice next_ = 1;
    float listenerGain_ = 1.0f;
};

}  // namespace zelvo::engine
