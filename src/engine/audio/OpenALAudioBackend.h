#pragma once
// The audio backend that plays through OpenAL Soft on the default output device.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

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

    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned id = 0;
    };
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::string deviceName_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<Voice, AudioClipPtr> voiceClips_;  // keeps attached buffers alive
    float sinceSweep_ = 0.0f;
};

}  // namespace zelvo::engine
