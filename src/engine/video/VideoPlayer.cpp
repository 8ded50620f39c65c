/*
 * Moves a playhead through a clip in real time and paints the picture it lands on into one
 * texture, kept across clips. Play binds the clip, has Prepare render its titles and gives the
 * texture to the target; Update then advances time_, and PaintNow repaints when the frame number
 * changes. A frame_ of -1 means nothing is painted yet, so it is reset whenever time_ returns to
 * zero.
 */
#include "engine/video/VideoPlayer.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/OptionKeys.h"
#include "engine/core/Reflection.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RawImage.h"

namespace zelvo::engine {

ZELVO_COMPONENT(VideoPlayer, Component) {
    ZELVO_FIELDS(clip, target, playOnAwake, isLooping, playbackSpeed);
    ZELVO_OPS(Play, Pause, Stop);
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Prepare() {
    if (prepared_ == clip.get()) return;
    // Marked before rendering, so titles that fail are not rendered and warned about again on each
    // Play of the same clip.
    prepared_ = clip.get();
    Engine* engine = Engine::CurrentOrNull();
    const std::string font =
        engine ? engine->config().Option(option::kFontBold, FontLibrary::kDefaultBold)
               : FontLibrary::kDefaultBold;
    std::string error;
    title_ =
        VideoClip::RenderText(clip->title, static_cast<float>(clip->height) * 0.16f, font, error);
    subtitle_ = VideoClip::RenderText(clip->subtitle, static_cast<float>(clip->height) * 0.08f,
                                      font, error);
    if (!error.empty()) {
        spdlog::warn("VideoPlayer on {}: the titles of {} show no text: {}", gameObject()->Path(),
                     clip->path, error);
    }
}

void VideoPlayer::Play() {
    if (!clip) {
        spdlog::warn("VideoPlayer on {}: Play without a clip", gameObject()->Path());
        return;
    }
    if (!isActiveAndEnabled()) return;
    // Only a paused run of the same clip keeps its position; Play during playback or after the end
    // restarts.
    if (playingClip_ != clip.get() || !paused_) {
        time_ = 0.0;
        frame_ = -1;
    }
    playingClip_ = clip.get();
    playing_ = true;
    paused_ = false;
    Prepare();
    if (RawImage* image = target.Get()) image->SetTexture(texture_);
    PaintNow();
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    frame_ = -1;
}

void VideoPlayer::PaintNow() {
    // At 30 frames a second, 0.50 s and 0.51 s both give frame 15, so the second call paints
    // nothing.
    const long f = static_cast<long>(std::floor(time_ * clip->fps));
    if (f == frame_) return;
    frame_ = f;
    clip->Paint(static_cast<float>(time_), *texture_, &title_, &subtitle_);
}

void VideoPlayer::Update() {
    if (!playing_ || !clip) return;
    if (clip.get() != playingClip_) {
        // A new clip put in while playing starts from its beginning.
        playingClip_ = clip.get();
        time_ = 0.0;
        frame_ = -1;
        Prepare();
    }
    time_ += Time::unscaledDeltaTime() * playbackSpeed;
    const Ref<VideoPlayer> self(this);
    if (time_ >= clip->length) {
        if (isLooping) {
            // Keeps the overshoot: 10.3 s into a 10 s clip goes on at 0.3 s.
            time_ = std::fmod(time_, clip->length);
        } else {
            time_ = clip->length;
            PaintNow();
            playing_ = false;
        }
        loopPointReached.Notify(this);
        // A listener may have destroyed or stopped this player during Notify.
        if (!self || !playing_) return;
    }
    PaintNow();
}

}  // namespace zelvo::engine
