/*
 * Chooses the backend at construction and then runs the sound side of each frame. Sources register
 * here, borrow voices from a free list and report their starts to a bounded history. At the end of
 * a frame the sources push their state first, then the listener is set, and the backend advances
 * last, so it works with this frame's values. A one-shot that ends in that update gets its voice
 * back to the pool at a later Sync.
 */
#include "engine/audio/AudioSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace zelvo::engine {
namespace {
constexpr std::size_t kHistory = 512;

[[maybe_unused]] const bool registered = ModuleRegistry::Register(
    400, "audio",
    [](Engine& e) -> std::unique_ptr<EngineModule> { return std::make_unique<AudioSystem>(e); });

// Said once per process: tests make many engines.
void SayOnce(const std::string& line) {
    // exchange returns the old value, so just the first caller logs. The flag is shared by the
    // headless and the no-device message.
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) spdlog::info("{}", line);
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    if (!engine.config().headless) {
        std::string why;
        auto device = OpenALAudioBackend::Open(why);
        if (device) {
            spdlog::info("audio: playing on \"{}\"", device->deviceName());
            // The backend synthesises the clips on a worker after the first frame.
            backend_ = std::move(device);
        } else {
            SayOnce("audio: no device, the game is silent (" + why + ")");
        }
    } else {
        SayOnce("audio: headless run, the game is silent");
    }
    // From here on backend_ is set, which backend() and silent() rely on when they dereference it.
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

// The body runs before the members are destroyed, so the pooled voices are handed back to a live
// backend.
AudioSystem::~AudioSystem() {
    for (AudioBackend::Voice v : freeVoices_) backend_->DestroyVoice(v);
}

AudioSystem* AudioSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<AudioSystem>() : nullptr;
}

const SilentAudioBackend* AudioSystem::silentBackend() const {
    return dynamic_cast<const SilentAudioBackend*>(backend_.get());
}

void AudioSystem::Add(AudioSource* source) { sources_.emplace_back(source); }

void AudioSystem::Remove(AudioSource* source) {
    std::erase_if(sources_, [source](const Ref<AudioSource>& r) { return r.Get() == source; });
}

void AudioSystem::Add(AudioListener* listener) { listeners_.emplace_back(listener); }

void AudioSystem::Remove(AudioListener* listener) {
    std::erase_if(listeners_,
                  [listener](const Ref<AudioListener>& r) { return r.Get() == listener; });
}

// Reuses the voice released last and creates one only when the pool is empty. The result can be 0
// if the backend has none left, so callers must check it.
AudioBackend::Voice AudioSystem::AcquireVoice() {
    if (!freeVoices_.empty()) {
        const AudioBackend::Voice v = freeVoices_.back();
        freeVoices_.pop_back();
        return v;
    }
    return backend_->CreateVoice();
}

// The caller must forget the voice afterwards: released twice, it would sit in the list twice and
// could be given to two sources.
void AudioSystem::ReleaseVoice(AudioBackend::Voice voice) {
    if (!voice) return;
    backend_->Stop(voice);
    freeVoices_.push_back(voice);
}

void AudioSystem::Record(const AudioSource& source, const std::string& clip, bool oneShot,
                         float volume, float pitch) {
    history_.push_back({source.gameObject() ? source.gameObject()->Path() : std::string(), clip,
                        oneShot, volume, pitch, engine_.time().frameCount});
    // The 513th record pushes out the first, so CountPlays counts within the last 512 starts only.
    if (history_.size() > kHistory) history_.pop_front();
}

int AudioSystem::CountPlays(const std::string& clip) const {
    return static_cast<int>(std::count_if(history_.begin(), history_.end(),
                                          [&](const PlayRecord& r) { return r.clip == clip; }));
}

void AudioSystem::OnEndOfFrame() {
    // Dead references go first because the next loop dereferences each one unchecked.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (const auto& ref : sources_) ref->Sync(*backend_);
    AudioListener* ears = nullptr;
    // The first active listener in order of registration wins. With none, the ears are at the
    // world origin, unrotated.
    for (const auto& ref : listeners_) {
        if (ref && ref->isActiveAndEnabled()) {
            ears = ref.Get();
            break;
        }
    }
    if (ears) {
        backend_->SetListener(ears->transform()->position(), ears->transform()->rotation(),
                              masterVolume);
    } else {
        backend_->SetListener(Vec3(0.0f), math::kIdentity, masterVolume);
    }
    backend_->Update(engine_.time().unscaledDeltaTime);
}

}  // namespace zelvo::engine
