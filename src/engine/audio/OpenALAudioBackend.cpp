/*
 * Maps voices to OpenAL sources and clips to OpenAL buffers. Start plays a finished clip at once;
 * otherwise it notes the voice in waiting_ and asks the synthesizer for the clip, and Update makes
 * the start once the samples exist. Until then, pause, stop and state queries act on the waiting_
 * entry instead of the source. Buffers are shared by the voices that play the same clip and are
 * freed after the clip itself is gone.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace zelvo::engine {
namespace {
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// World axes are X right, Y up, Z forward; OpenAL's forward is -Z.
ALfloat Flip(float z) { return -z; }
}  // namespace

// Each failure undoes the steps before it, context before device, so nothing stays open when null
// is returned.
std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no audio output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        why = "the audio device opened but no OpenAL context could be made on it";
        return nullptr;
    }
    std::unique_ptr<OpenALAudioBackend> b(new OpenALAudioBackend());
    b->device_ = device;
    b->context_ = context;
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) b->deviceName_ = name;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return b;
}

OpenALAudioBackend::~OpenALAudioBackend() {
    // Deleting buffers needs a current context, so it comes before the context is detached and
    // destroyed.
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(Ctx(context_));
    if (device_) alcCloseDevice(Dev(device_));
}

AudioBackend::Voice OpenALAudioBackend::CreateVoice() {
    ALuint source = 0;
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        spdlog::warn("audio: out of OpenAL sources; a sound will not play");
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    // With OpenAL's default rolloff of 1, a placed sound has full gain up to 4 units, 4/8 = 0.5 at
    // 8 units, and stays at 4/200 = 0.02 from 200 on.
    alSourcef(source, AL_REFERENCE_DISTANCE, 4.0f);
    alSourcef(source, AL_MAX_DISTANCE, 200.0f);
    return source;
}

void OpenALAudioBackend::DestroyVoice(Voice v) {
    if (!v) return;
    ALuint source = v;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    voiceClips_.erase(v);
    waiting_.erase(v);
}

unsigned OpenALAudioBackend::BufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    // The key is a bare address, which a new clip can get after an old one is freed. The expired
    // weak_ptr exposes such a stale entry, and its buffer is replaced instead of playing the old
    // sound.
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
    if (it != buffers_.end()) {
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    const auto& pcm = clip->pcm();
    ALuint id = 0;
    alGenBuffers(1, &id);
    // The size is in bytes: 1000 samples of 16 bits make 2000.
    alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        spdlog::error("audio: clip \"{}\" could not be uploaded to OpenAL", clip->name());
        alDeleteBuffers(1, &id);
        // A failed upload is not stored, so the next start of the clip tries again.
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

void OpenALAudioBackend::Start(Voice v, const AudioClipPtr& clip, float offsetSeconds) {
    if (!v) return;
    alSourceStop(v);
    // Drops an earlier clip this voice was waiting for; otherwise Update would start it over the
    // new one.
    waiting_.erase(v);
    if (!clip) return;
    if (!clip->synthesised()) {
        voiceClips_[v] = clip;
        waiting_[v] = Waiting{clip, offsetSeconds, false};
        synthesizer_.Request(clip);
        return;
    }
    Play(v, clip, offsetSeconds);
}

void OpenALAudioBackend::Play(Voice v, const AudioClipPtr& clip, float offsetSeconds) {
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    // OpenAL refuses a new buffer on a playing or paused source; Start has stopped it before
    // either path leads here.
    alSourcei(v, AL_BUFFER, static_cast<ALint>(buffer));
    // Holding the clip keeps its weak_ptr from expiring, so the sweep in Update leaves the
    // attached buffer alone.
    voiceClips_[v] = clip;
    alSourcef(v, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->length()));
    alSourcePlay(v);
}

void OpenALAudioBackend::Pause(Voice v) {
    if (auto it = waiting_.find(v); it != waiting_.end()) {
        it->second.paused = true;
        return;
    }
    if (v && SourceState(v) == AL_PLAYING) alSourcePause(v);
}
void OpenALAudioBackend::Resume(Voice v) {
    if (auto it = waiting_.find(v); it != waiting_.end()) {
        it->second.paused = false;
        return;
    }
    // The state test matters: alSourcePlay on a playing or stopped source would start it from the
    // beginning.
    if (v && SourceState(v) == AL_PAUSED) alSourcePlay(v);
}
void OpenALAudioBackend::Stop(Voice v) {
    waiting_.erase(v);
    if (v) alSourceStop(v);
}
void OpenALAudioBackend::SetGain(Voice v, float gain) {
    if (v) alSourcef(v, AL_GAIN, std::max(0.0f, gain));
}
// Negative pitches are raised to 0.001 too, and 20 would become 8.
void OpenALAudioBackend::SetPitch(Voice v, float pitch) {
    // OpenAL takes no zero pitch; a near-zero one holds the sound almost still.
    if (v) alSourcef(v, AL_PITCH, std::clamp(pitch, 0.001f, 8.0f));
}
void OpenALAudioBackend::SetLooping(Voice v, bool loop) {
    if (v) alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioBackend::SetPlacement(Voice v, bool spatial, const Vec3& p) {
    if (!v) return;
    alSourcei(v, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    if (spatial) {
        alSource3f(v, AL_POSITION, p.x, p.y, Flip(p.z));
    } else {
        // For a relative source the position is an offset from the listener, so an old world
        // position must be reset to zero.
        alSource3f(v, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

void OpenALAudioBackend::SetListener(const Vec3& p, const Quat& q, float gain) {
    alListener3f(AL_POSITION, p.x, p.y, Flip(p.z));
    // OpenAL takes the forward vector, then the up vector. An unrotated listener gives (0, 0, 1),
    // flipped to (0, 0, -1), and up (0, 1, 0).
    const Vec3 f = q * Vec3(0, 0, 1);
    const Vec3 u = q * Vec3(0, 1, 0);
    const ALfloat orientation[6] = {f.x, f.y, Flip(f.z), u.x, u.y, Flip(u.z)};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

int OpenALAudioBackend::SourceState(Voice v) const {
    ALint state = AL_STOPPED;
    if (v) alGetSourcei(v, AL_SOURCE_STATE, &state);
    return state;
}

bool OpenALAudioBackend::IsPlaying(Voice v) const {
    // Counting a waiting voice as playing keeps AudioSource::Sync from releasing a one-shot before
    // its clip is ready.
    if (auto it = waiting_.find(v); it != waiting_.end()) return !it->second.paused;
    return SourceState(v) == AL_PLAYING;
}
bool OpenALAudioBackend::IsPaused(Voice v) const {
    if (auto it = waiting_.find(v); it != waiting_.end()) return it->second.paused;
    return SourceState(v) == AL_PAUSED;
}

float OpenALAudioBackend::Offset(Voice v) const {
    if (auto it = waiting_.find(v); it != waiting_.end()) return it->second.offset;
    ALfloat s = 0.0f;
    if (v) alGetSourcef(v, AL_SEC_OFFSET, &s);
    return s;
}

void OpenALAudioBackend::Update(float realSeconds) {
    // The first frame is drawn: the clips can be made now.
    synthesizer_.Start();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (!it->second.clip->synthesised()) {
            ++it;
            continue;
        }
        const Voice v = it->first;
        // A copy, because the erase below destroys the entry that Play still needs.
        const Waiting w = it->second;
        it = waiting_.erase(it);
        Play(v, w.clip, w.offset);
        // The source is started and paused at once, so that a later Resume finds it in AL_PAUSED.
        if (w.paused) alSourcePause(v);
    }
    // Buffers of clips nobody holds any more are freed now and then.
    sinceSweep_ += realSeconds;
    // Time adds up over the frames, so the sweep runs about every five real seconds.
    if (sinceSweep_ < 5.0f) return;
    sinceSweep_ = 0.0f;
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zelvo::engine
