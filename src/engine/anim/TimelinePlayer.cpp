/*
 * Moves a timeline forward one step at a time. Play, Stop and Pause change the state and set
 * flags, and Advance does the work: it starts a pending play, binds tracks to targets if the
 * timeline changed, fires the signals the step passed, then stores the new time and writes the
 * pose. Signals run before the pose and can call back into the player, so Advance gives up the
 * step when FireSignals reports a change.
 */
#include "engine/anim/TimelinePlayer.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::engine {

ZELVO_COMPONENT(TimelinePlayer, Component) {
    // The numbers must match the order of the TimelineWrap enumerators.
    EnumNames::Register(typeid(TimelineWrap), {{"None", 0}, {"Hold", 1}, {"Loop", 2}});
    ZELVO_FIELDS(timeline, playOnAwake, wrapMode, unscaledTime);
    ZELVO_OPS(Play, Stop, Pause, Resume);
}

void TimelinePlayer::Awake() {
    if (AnimationSystem* s = AnimationSystem::Current()) s->Add(this);
}

void TimelinePlayer::OnEnable() {
    // Waits for the next step, so components activated alongside can subscribe first.
    startPending_ = playOnAwake && timeline;
}

void TimelinePlayer::OnDisable() {
    // Without this, a player disabled before its first step would still have a start waiting.
    startPending_ = false;
    Stop();
}

void TimelinePlayer::OnDestroy() {
    if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(this);
}

void TimelinePlayer::Play() {
    if (!timeline) {
        warnings_.Warn("TimelinePlayer on " + gameObject()->Path() + ": Play without a timeline");
        return;
    }
    if (state_ == TimelineState::Playing) return;
    startPending_ = false;
    // A paused player skips this block, so it keeps its time and does not repeat the signals at
    // the start.
    if (state_ == TimelineState::Stopped) {
        time_ = 0.0;
        fresh_ = true;
        justStarted_ = true;
    }
    state_ = TimelineState::Playing;
    played.Notify(this);
}

void TimelinePlayer::Stop() {
    if (state_ == TimelineState::Stopped) return;
    // State and time are reset before subscribers are told, so a handler sees a stopped player and
    // may call Play again.
    state_ = TimelineState::Stopped;
    time_ = 0.0;
    stopped.Notify(this);
}

void TimelinePlayer::Pause() {
    if (state_ == TimelineState::Playing) state_ = TimelineState::Paused;
}

void TimelinePlayer::Bind() {
    targets_.Clear();
    trackTargets_.clear();
    for (const AnimTrack& track : timeline->tracks) {
        std::string why;
        const int index = targets_.Bind(gameObject(), track, why);
        if (index < 0) {
            warnings_.Warn("TimelinePlayer on " + gameObject()->Path() + ": track \"" + track.path +
                           "\" (" + AnimationClip::PropertyName(track.property) + ") of " +
                           timeline->path + ": " + why);
        }
        // Failed bindings are stored too, as negative indexes, to keep this list parallel to
        // timeline->tracks for ApplyPose.
        trackTargets_.push_back(index);
    }
    bound_ = true;
    boundTo_ = timeline.get();
}

void TimelinePlayer::ApplyPose(double at) {
    for (std::size_t i = 0; i < timeline->tracks.size(); ++i)
        targets_.Write(trackTargets_[i], timeline->tracks[i].Sample(static_cast<float>(at)));
}

// Fires events in the window after t0 up to and including t1, so a signal on a step boundary fires
// once: one at 0.5 s belongs to the step 0.4 to 0.5, not to 0.5 to 0.6. includeStart adds t0
// itself, for the first step and for each new pass. Returns false when the caller must not go on.
bool TimelinePlayer::FireSignals(double t0, double t1, bool includeStart) {
    const Ref<TimelinePlayer> self(this);
    // Keeps the clip and its event list alive if a signal replaces `timeline` during the loop.
    const AnimationClipPtr keep = timeline;
    for (const AnimEvent& e : keep->events) {
        const bool due = (e.time > t0 || (includeStart && e.time >= t0)) && e.time <= t1;
        if (!due) continue;
        std::string why;
        if (!AnimationTargets::Dispatch(gameObject(), e, why)) {
            warnings_.Warn("TimelinePlayer on " + gameObject()->Path() + ": signal \"" + e.call +
                           "\" at " + std::to_string(e.time) + " s of " + keep->path + ": " + why);
        }
        // A signal may stop, restart or end the player.
        if (!self || state_ != TimelineState::Playing || timeline != keep) return false;
    }
    return true;
}

void TimelinePlayer::Advance(float gameDt, float realDt) {
    if (startPending_) Play();
    if (state_ != TimelineState::Playing || !timeline) return;
    if (!bound_ || boundTo_ != timeline.get()) Bind();
    const Ref<TimelinePlayer> self(this);
    const double length = timeline->length;
    // The first step after a start has length 0, so it fires the signals at 0 and shows the
    // opening pose before time moves.
    const double dt = justStarted_ ? 0.0 : (unscaledTime ? realDt : gameDt);
    justStarted_ = false;
    const bool includeStart = fresh_;
    fresh_ = false;
    const double t0 = time_;
    const double t1 = time_ + dt;
    // A zero length would never leave the loop below, as b would not shrink.
    if (wrapMode == TimelineWrap::Loop && length > 0.0) {
        // Each pass fires its signals once, however many passes one step covers.
        double a = t0, b = t1;
        bool start = includeStart;
        // With length 1, time 0.9 and a step of 1.3, b is 2.2: it fires 0.9 to 1, then 0 to 1,
        // then 0 to 0.2, and ends at 0.2.
        for (;;) {
            if (!FireSignals(a, std::min(b, length), start)) return;
            if (b < length) break;
            b -= length;
            a = 0.0;
            start = true;
        }
        time_ = b;
        ApplyPose(time_);
        return;
    }
    // With Hold, later steps start and end at `length`, so the window is empty and no signal
    // repeats.
    const double end = std::min(t1, length);
    if (!FireSignals(t0, end, includeStart)) return;
    if (!self) return;
    time_ = end;
    ApplyPose(time_);
    // Comes after ApplyPose so that the last frame is written before the player stops.
    if (t1 >= length && wrapMode == TimelineWrap::None) Stop();
}

}  // namespace zelvo::engine
