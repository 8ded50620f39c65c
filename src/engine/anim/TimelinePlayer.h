#pragma once
// Plays a timeline: a sequence with a duration whose tracks drive properties of this object
// and its children and whose signals call operations by name at set times. Announces
// "played" and "stopped" to every subscriber.
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationTargets.h"
#include "engine/anim/Notifier.h"
#include "engine/core/Component.h"

namespace zelvo::engine {

// None: stops at the end (and says "stopped"); Hold: keeps the last frame, still playing;
// Loop: starts over.
enum class TimelineWrap { None, Hold, Loop };
enum class TimelineState { Stopped, Playing, Paused };

class TimelinePlayer : public Component {
public:
    AnimationClipPtr timeline;  // a timeline file: duration, tracks, signals
    bool playOnAwake = true;    // plays each time it becomes active and enabled
    TimelineWrap wrapMode = TimelineWrap::None;
    bool unscaledTime = false;

    Notifier<TimelinePlayer*> played;
    Notifier<TimelinePlayer*> stopped;

    // From the start when stopped; continues when paused. Says "played" unless already playing.
    void Play();
    // Back to the start; says "stopped" unless already stopped.
    void Stop();
    void Pause();
    void Resume() { Play(); }

    TimelineState state() const { return state_; }
    double time() const { return time_; }
    float duration() const { return timeline ? timeline->length : 0.0f; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One step, from the AnimationSystem.
    void Advance(float gameDt, float realDt);

private:
    void Bind();
    void ApplyPose(double at);
    bool FireSignals(double t0, double t1, bool includeStart);

    TimelineState state_ = TimelineState::Stopped;
    double time_ = 0.0;
    bool fresh_ = false;         // signals at the start time are still due
    bool startPending_ = false;  // play-on-awake waits for the next step
    bool justStarted_ = false;   // time starts moving in the step after Play
    bool bound_ = false;
    const AnimationClip* boundTo_ = nullptr;
    AnimationTargets targets_;
    std::vector<int> trackTargets_;
    AnimationWarnings warnings_;
};

}  // namespace zelvo::engine
