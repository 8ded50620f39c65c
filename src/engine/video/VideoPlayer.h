#pragma once
// Plays a VideoClip into a texture, shown by a RawImage: play, pause, stop, the clip's
// length and the playhead, in real time (the game's time scale does not slow it).
#include <string>

#include "engine/anim/Notifier.h"
#include "engine/core/Bitmap.h"
#include "engine/core/Component.h"
#include "engine/video/VideoClip.h"

namespace zelvo::engine {

class RawImage;

class VideoPlayer : public Component {
public:
    VideoClipPtr clip;
    Ref<RawImage> target;     // shows the picture (its texture is set on Play)
    bool playOnAwake = true;  // plays each time it becomes active and enabled
    bool isLooping = false;
    float playbackSpeed = 1.0f;

    // Announced when the clip reaches its end (each pass when looping).
    Notifier<VideoPlayer*> loopPointReached;

    // From the start, or on from where it was paused; a new clip starts from its start.
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    double length() const { return clip ? clip->length : 0.0; }
    long frame() const { return frame_; }
    BitmapPtr texture() const { return texture_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Prepare();
    void PaintNow();

    BitmapPtr texture_ = std::make_shared<Bitmap>();
    const VideoClip* prepared_ = nullptr;  // the clip whose title masks are made
    VideoClip::TextMask title_, subtitle_;
    bool playing_ = false;
    bool paused_ = false;
    const VideoClip* playingClip_ = nullptr;
    double time_ = 0.0;
    long frame_ = -1;
};

}  // namespace zelvo::engine
