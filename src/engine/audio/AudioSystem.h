#pragma once
// The audio module: owns the backend (OpenAL on a device, or the silent backend headless and
// on machines without sound), keeps every source in step once a frame and records what was
// started, so tests and bots can see the sound logic.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"

namespace zelvo::engine {

class Engine;
class AudioSource;
class AudioListener;
class SilentAudioBackend;

class AudioSystem : public EngineModule {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    static AudioSystem* Current();

    bool silent() const { return backend_->silent(); }
    AudioBackend& backend() { return *backend_; }
    // The silent backend's voice states; null when a device plays.
    const SilentAudioBackend* silentBackend() const;

    float masterVolume = 1.0f;

    struct PlayRecord {
        std::string source;  // path of the source's object
        std::string clip;
        bool oneShot = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        std::int64_t frame = 0;
    };
    // The most recent starts, oldest first (a bounded list).
    const std::deque<PlayRecord>& history() const { return history_; }
    int CountPlays(const std::string& clip) const;
    void ClearHistory() { history_.clear(); }

    // Used by AudioSource and AudioListener.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Add(AudioListener* listener);
    void Remove(AudioListener* listener);
    AudioBackend::Voice AcquireVoice();
    void ReleaseVoice(AudioBackend::Voice voice);
    void Record(const AudioSource& source, const std::string& clip, bool oneShot, float volume,
                float pitch);

    void OnEndOfFrame() override;

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<AudioBackend::Voice> freeVoices_;
    std::deque<PlayRecord> history_;
};

}  // namespace zelvo::engine
