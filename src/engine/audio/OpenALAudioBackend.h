#pragma once
// The audio backend that plays through OpenAL Soft on the default output device. Clips are
// synthesised on a worker (ClipSynthesizer) from the end of the first frame on; a voice
// started on a clip not made yet waits for it and plays it from the start when it is ready
// (it reads as playing meanwhile), so the main thread never waits for a synthesis.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipSynthesizer.h"

namespace zelvo::engine {

class OpenALAudioBackend : public AudioBackend {
public:
    // Null with `why` set when no device or context can be opened.
    static std::unique_ptr<OpenALAudioBackend> Open(std::string& why);
    ~OpenALAudioBackend() override;

    bool silent() const override { return false; }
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

    const std::string& deviceName() const { return deviceName_; }

private:
    OpenALAudioBackend() = default;
    unsigned BufferFor(const AudioClipPtr& clip);
    int SourceState(Voice v) const;

    void Play(Voice v, const AudioClipPtr& clip, float offsetSeconds);

    struct Waiting {  // a voice whose clip is still being made
        AudioClipPtr clip;
        float offset = 0.0f;
        bool paused = false;
    };
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned id = 0;
    };
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::string deviceName_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<Voice, AudioClipPtr> voiceClips_;  // keeps attached buffers alive
    std::unordered_map<Voice, Waiting> waiting_;
    float sinceSweep_ = 0.0f;
    ClipSynthesizer synthesizer_;  // last: it stops before the rest goes
};

}  // namespace zelvo::engine
