#pragma once
// What the audio module needs from a sound output: voices that play one clip each. The
// OpenAL backend plays them; the silent backend only keeps their state (headless runs and
// machines without a sound device), advancing each playhead with real time.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

class AudioBackend {
public:
    using Voice = std::uint32_t;  // 0 is no voice

    virtual ~AudioBackend() = default;
    virtual bool silent() const = 0;
    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice v) = 0;
    // Plays `clip` from `offsetSeconds`, replacing whatever the voice played.
    virtual void Start(Voice v, const AudioClipPtr& clip, float offsetSeconds) = 0;
    virtual void Pause(Voice v) = 0;
    virtual void Resume(Voice v) = 0;
    virtual void Stop(Voice v) = 0;
    virtual void SetGain(Voice v, float gain) = 0;
    virtual void SetPitch(Voice v, float pitch) = 0;
    virtual void SetLooping(Voice v, bool loop) = 0;
    // Spatial voices are placed in the world; others play at the listener.
    virtual void SetPlacement(Voice v, bool spatial, const Vec3& position) = 0;
    virtual void SetListener(const Vec3& position, const Quat& rotation, float gain) = 0;
    // Playing and not paused; false once a clip that does not loop has ended.
    virtual bool IsPlaying(Voice v) const = 0;
    virtual bool IsPaused(Voice v) const = 0;
    virtual float Offset(Voice v) const = 0;  // seconds into the clip
    // Once per frame with the real frame time.
    virtual void Update(float realSeconds) = 0;
};

}  // namespace zelvo::engine
