/*
 * Steps a state machine over animation clips. Advance moves the current state's clock, fires the
 * clip events it crossed, tries the transitions and writes the resulting pose. Reset, Play and
 * TryTransitions switch states through Enter, which restarts the clock and bumps a counter that
 * tells a running FireEvents to stop. Parameters live in values_, a float array in the
 * controller's order that the setters fill and Satisfied reads. Reset and Bind must have run for
 * the present controller before a step uses its indices; Advance sees to both.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Animator, Component) {
    // The numbers must match the enumerators' order in AnimatorUpdateMode, so a reordered enum
    // needs this table changed with it.
    EnumNames::Register(typeid(AnimatorUpdateMode),
                        {{"Normal", 0}, {"UnscaledTime", 1}, {"AnimatePhysics", 2}});
    ZELVO_FIELDS(controller, speed, updateMode);
    ZELVO_OPS(SetTrigger, ResetTrigger, Play);
}

namespace {
const char* TypeName(AnimParamType t) {
    switch (t) {
        case AnimParamType::Trigger:
            return "trigger";
        case AnimParamType::Bool:
            return "bool";
        case AnimParamType::Int:
            return "int";
        case AnimParamType::Float:
            return "float";
    }
    return "?";
}
}  // namespace

void Animator::Awake() {
    if (AnimationSystem* s = AnimationSystem::Current()) s->Add(this);
    Reset();
}

// The flag set by OnDisable is used up here, so a component that was merely switched off carries
// on from its old state and time.
void Animator::OnEnable() {
    if (resetOnEnable_) Reset();
    resetOnEnable_ = false;
    Engine::Current().dormancy().Join(this, transform()->position());
}

void Animator::OnDisable() {
    Engine::Current().dormancy().Leave(this);
    // Turning the component off freezes it; turning the object off starts it over next time.
    if (!gameObject()->activeInHierarchy()) resetOnEnable_ = true;
}

void Animator::OnDestroy() {
    if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(this);
}

// Decides whether skipped steps could be made up by one long step. The order of the checks
// matters: once resetFor_ matches and state_ is valid, the lookups below can index states and
// values_.
bool Animator::CanSleep() const {
    if (!controller) return false;  // one may come at any time
    if (resetFor_ != controller.get() || state_ < 0 || fromState_ >= 0) return false;
    if (!controller->states[static_cast<std::size_t>(state_)].clip->events.empty()) return false;
    for (const AnimTransition& t : controller->transitions) {
        if (t.from != -1 && t.from != state_) continue;
        // An exit time can come due through time alone, and a transition already allowed would be
        // taken in the next step, so either one keeps the animator awake.
        if (t.hasExitTime || Satisfied(t)) return false;
    }
    return true;
}

void Animator::Sleep() {
    if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(this);
}

void Animator::Wake(const DormantClocks& slept) {
    AnimationSystem* s = AnimationSystem::Current();
    if (!s) return;
    s->Add(this);
    // The slept time is taken from the clock that matches updateMode; with the wrong one, a paused
    // or slowed game would wake to a different pose.
    double seconds = slept.time;
    if (updateMode == AnimatorUpdateMode::UnscaledTime) seconds = slept.unscaledTime;
    if (updateMode == AnimatorUpdateMode::AnimatePhysics) seconds = slept.fixedTime;
    // Nothing but time changed it while it slept, so one step of all of it lands where the
    // missed steps would have.
    if (seconds > 0.0) Advance(static_cast<float>(seconds));
}

// Callers run this before they change anything, so the slept time is played with the old
// parameters and state. After 3 seconds asleep, SetTrigger first catches up those 3 seconds and
// only then sets the trigger.
void Animator::Stir() {
    if (asleep()) Engine::Current().dormancy().WakeNow(this);
}

// Goes back to the defaults and forgets every parameter set so far. The states are cleared before
// Enter, and resetFor_ records the controller, null included, so that Advance notices one assigned
// later.
void Animator::Reset() {
    values_.clear();
    state_ = -1;
    fromState_ = -1;
    resetFor_ = controller.get();
    if (!controller) return;
    for (const auto& p : controller->parameters) values_.push_back(p.defaultValue);
    Enter(controller->defaultState, 0.0f);
}

// Turns a name into an index into values_, or -1 when there is no controller, no such parameter or
// a different type; each of those leaves a warning naming the object and the caller's operation.
int Animator::Param(const std::string& name, AnimParamType type, const char* what) const {
    const std::string owner = "Animator on " + gameObject()->Path();
    if (!controller) {
        warnings_.Warn(owner + ": " + what + "(\"" + name + "\") without a controller");
        return -1;
    }
    const int i = controller->FindParameter(name);
    if (i < 0) {
        warnings_.Warn(owner + ": parameter \"" + name + "\" does not exist in " +
                       controller->path);
        return -1;
    }
    if (controller->parameters[static_cast<std::size_t>(i)].type != type) {
        warnings_.Warn(owner + ": " + what + "(\"" + name + "\") but \"" + name + "\" is a " +
                       TypeName(controller->parameters[static_cast<std::size_t>(i)].type) + " in " +
                       controller->path);
        return -1;
    }
    // values_ is filled by Reset, so its size can differ from the parameter list until that has
    // run for this controller. The call is then dropped without a warning, which keeps the index
    // within bounds.
    if (values_.size() != controller->parameters.size()) return -1;
    return i;
}

void Animator::SetTrigger(const std::string& name) {
    Stir();
    if (const int i = Param(name, AnimParamType::Trigger, "SetTrigger"); i >= 0) values_[i] = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
    Stir();
    if (const int i = Param(name, AnimParamType::Trigger, "ResetTrigger"); i >= 0)
        values_[i] = 0.0f;
}
void Animator::SetBool(const std::string& name, bool value) {
    Stir();
    if (const int i = Param(name, AnimParamType::Bool, "SetBool"); i >= 0)
        values_[i] = value ? 1.0f : 0.0f;
}
// The getters do not call Stir: no transition is taken during sleep, so the stored values still
// hold. A failed lookup reads as false, or as zero in the numeric getters.
bool Animator::GetBool(const std::string& name) const {
    const int i = Param(name, AnimParamType::Bool, "GetBool");
    return i >= 0 && values_[i] != 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    Stir();
    if (const int i = Param(name, AnimParamType::Int, "SetInteger"); i >= 0)
        values_[i] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    const int i = Param(name, AnimParamType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    Stir();
    if (const int i = Param(name, AnimParamType::Float, "SetFloat"); i >= 0) values_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
    const int i = Param(name, AnimParamType::Float, "GetFloat");
    return i >= 0 ? values_[i] : 0.0f;
}

void Animator::Play(const std::string& state) {
    Stir();
    if (!controller) return;
    const int i = controller->FindState(state);
    if (i < 0) {
        warnings_.Warn("Animator on " + gameObject()->Path() + ": Play(\"" + state +
                       "\"): no such state in " + controller->path);
        return;
    }
    Enter(i, 0.0f);
}

bool Animator::IsInState(const std::string& state) const {
    return controller && state_ >= 0 &&
           controller->states[static_cast<std::size_t>(state_)].name == state;
}

std::string Animator::currentState() const {
    return controller && state_ >= 0 ? controller->states[static_cast<std::size_t>(state_)].name
                                     : std::string();
}

// The clock is not wrapped, so a looping 0.5 s clip at 1.25 s gives 2.5. A clip without length
// counts as one finished pass, which lets an exit time of 1.0 pass at once.
float Animator::normalizedTime() const {
    if (!controller || state_ < 0) return 0.0f;
    const float length = controller->states[static_cast<std::size_t>(state_)].clip->length;
    return length > 0.0f ? static_cast<float>(time_ / length) : 1.0f;
}

// Starts a state from time 0, even if it is the current one. With a fade, the state being left
// keeps its clock as the blend source; if a fade was already running, its older source is dropped
// and the blend starts again from the state being left.
void Animator::Enter(int state, float fade) {
    if (fade > 0.0f && state_ >= 0) {
        fromState_ = state_;
        fromTime_ = time_;
        fade_ = 0.0f;
        fadeDuration_ = fade;
    } else {
        fromState_ = -1;
    }
    state_ = state;
    time_ = 0.0;
    fresh_ = true;
    // Counts re-entry of the same state too, which comparing state_ alone would miss.
    ++entries_;
}

// Looks up the target of every track in every state up front, so that changing state needs no new
// lookup. Runs again after Rebind or when the controller differs from boundTo_.
void Animator::Bind() {
    targets_.Clear();
    trackTargets_.assign(controller->states.size(), {});
    for (std::size_t s = 0; s < controller->states.size(); ++s) {
        const AnimationClip& clip = *controller->states[s].clip;
        for (const AnimTrack& track : clip.tracks) {
            std::string why;
            const int index = targets_.Bind(gameObject(), track, why);
            if (index < 0) {
                warnings_.Warn("Animator on " + gameObject()->Path() + ": track \"" + track.path +
                               "\" (" + AnimationClip::PropertyName(track.property) + ") of " +
                               clip.path + ": " + why);
            }
            // A failed track still stores its -1, because Sample pairs tracks with this list by
            // position. Skipping it would shift the later tracks onto the wrong targets.
            trackTargets_[s].push_back(index);
        }
    }
    pose_.assign(targets_.size(), Vec4(0.0f));
    poseFrom_.assign(targets_.size(), Vec4(0.0f));
    has_.assign(targets_.size(), 0);
    hasFrom_.assign(targets_.size(), 0);
    bound_ = true;
    boundTo_ = controller.get();
}

// Maps a running clock onto the clip. With a length of 2 s, a time of 5 s becomes 1 s when looping
// and 2 s when not, which holds the last pose. The check for zero length keeps fmod from returning
// NaN.
double Animator::LocalTime(int state, double time) const {
    const AnimState& s = controller->states[static_cast<std::size_t>(state)];
    const double length = s.clip->length;
    if (length <= 0.0) return 0.0;
    return s.loop ? std::fmod(time, length) : std::min(time, length);
}

void Animator::Advance(float dt) {
    if (!controller) return;
    if (resetFor_ != controller.get()) Reset();  // a controller given after Awake
    if (!bound_ || boundTo_ != controller.get()) Bind();
    if (state_ < 0) return;
    const Ref<Animator> self(this);
    // A negative product becomes 0, so playback stands still instead of running backwards. The
    // fade uses this step without the state's own speed: dt 0.1 at speed 2 moves the fade by 0.2,
    // and a state of speed 0.5 by 0.1.
    const float step = std::max(0.0f, dt * speed);
    if (fromState_ >= 0) {
        fromTime_ += step * controller->states[static_cast<std::size_t>(fromState_)].speed;
        fade_ += step;
        if (fade_ >= fadeDuration_) fromState_ = -1;
    }
    const double t0 = time_;
    time_ += step * std::max(0.0f, controller->states[static_cast<std::size_t>(state_)].speed);
    const bool includeStart = fresh_;
    // The clock and this flag are settled before any event runs. An event that calls Play sets
    // both anew through Enter, and updating them afterwards would overwrite that.
    fresh_ = false;
    FireEvents(t0, time_, includeStart);
    // An event may have switched us off, destroyed us or changed the state.
    if (!self || !isActiveAndEnabled()) return;
    TryTransitions();
    ApplyPose();
}

// Fires the events between t0 and t1 and stops as soon as one of them makes the rest stale.
void Animator::FireEvents(double t0, double t1, bool includeStart) {
    const AnimState& st = controller->states[static_cast<std::size_t>(state_)];
    const AnimationClip& clip = *st.clip;
    if (clip.events.empty()) return;
    const Ref<Animator> self(this);
    const unsigned entry = entries_;
    const AnimatorControllerPtr keep = controller;  // an event may swap the controller
    auto fire = [&](const AnimEvent& e) {
        std::string why;
        if (!AnimationTargets::Dispatch(gameObject(), e, why)) {
            warnings_.Warn("Animator on " + gameObject()->Path() + ": event \"" + e.call +
                           "\" at " + std::to_string(e.time) + " s of " + clip.path + ": " + why);
        }
        // self is tested first, so the members after it are not read once the animator is gone.
        return self && isActiveAndEnabled() && entries_ == entry && controller == keep;
    };
    // The start is left out and the end included, so an event on the border of two steps fires in
    // the earlier one only. includeStart lets in events at exactly t0, which a newly entered state
    // needs for those at time 0.
    auto due = [&](double at) { return (at > t0 || (includeStart && at >= t0)) && at <= t1; };
    const double length = clip.length;
    // Times past the end of a clip that does not loop match no further events. Clips without
    // length also go this way, as the loop below divides by the length.
    if (!st.loop || length <= 0.0) {
        for (const AnimEvent& e : clip.events) {
            if (due(e.time) && !fire(e)) return;
        }
        return;
    }
    // Every pass of a loop fires its events once, even several passes in one step.
    for (double k = std::floor(t0 / length); k * length <= t1; k += 1.0) {
        for (const AnimEvent& e : clip.events) {
            if (due(k * length + e.time) && !fire(e)) return;
        }
    }
}

// All conditions must hold, and a transition with neither conditions nor exit time is allowed at
// once.
bool Animator::Satisfied(const AnimTransition& t) const {
    // The small margin lets a clock that rounding left just short of the exit time pass now
    // instead of a step later.
    if (t.hasExitTime && normalizedTime() + 1e-6f < t.exitTime) return false;
    for (const AnimCondition& c : t.conditions) {
        const float v = values_[static_cast<std::size_t>(c.param)];
        bool ok = false;
        switch (c.op) {
            case AnimCondition::Op::If:
                ok = v != 0.0f;
                break;
            case AnimCondition::Op::IfNot:
                ok = v == 0.0f;
                break;
            case AnimCondition::Op::Greater:
                ok = v > c.threshold;
                break;
            case AnimCondition::Op::Less:
                ok = v < c.threshold;
                break;
            case AnimCondition::Op::Equals:
                ok = v == c.threshold;
                break;
            case AnimCondition::Op::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first allowed transition in the controller's order, so that order is the priority
// within each pass.
bool Animator::TryTransitions() {
    // Transitions from any state go first; one transition a step.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimTransition& t : controller->transitions) {
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            if (t.from == -1 && t.to == state_) {
                // Only a trigger restarts the current state from "any", else it would every step.
                const bool triggered =
                    std::any_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
                        return controller->parameters[static_cast<std::size_t>(c.param)].type ==
                               AnimParamType::Trigger;
                    });
                if (!triggered) continue;
            }
            if (!Satisfied(t)) continue;
            // Only the taken transition uses up its triggers. A trigger that no transition
            // accepted stays set until one does, or until ResetTrigger or Reset clears it.
            for (const AnimCondition& c : t.conditions) {
                if (controller->parameters[static_cast<std::size_t>(c.param)].type ==
                    AnimParamType::Trigger)
                    values_[static_cast<std::size_t>(c.param)] = 0.0f;
            }
            Enter(t.to, t.duration);
            return true;
        }
    }
    return false;
}

// Marks what it writes in has but clears nothing; ApplyPose does that beforehand, or targets of an
// earlier state would still count as driven.
void Animator::Sample(int state, double time, std::vector<Vec4>& pose,
                      std::vector<char>& has) const {
    const AnimationClip& clip = *controller->states[static_cast<std::size_t>(state)].clip;
    const auto local = static_cast<float>(LocalTime(state, time));
    const std::vector<int>& map = trackTargets_[static_cast<std::size_t>(state)];
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const int target = map[i];
        if (target < 0) continue;
        pose[static_cast<std::size_t>(target)] = clip.tracks[i].Sample(local);
        has[static_cast<std::size_t>(target)] = 1;
    }
}

void Animator::ApplyPose() {
    std::fill(has_.begin(), has_.end(), 0);
    Sample(state_, time_, pose_, has_);
    if (fromState_ >= 0) {
        std::fill(hasFrom_.begin(), hasFrom_.end(), 0);
        Sample(fromState_, fromTime_, poseFrom_, hasFrom_);
        const float w = fadeDuration_ > 0.0f ? std::clamp(fade_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
        for (std::size_t i = 0; i < pose_.size(); ++i) {
            if (has_[i] && hasFrom_[i]) {
                // With 0.05 s of a 0.2 s fade done, w is 0.25, and a value going from 0 to 10 is
                // written as 2.5.
                pose_[i] = poseFrom_[i] + (pose_[i] - poseFrom_[i]) * w;
            } else if (hasFrom_[i]) {
                // A target driven only by the state being left keeps following that state until
                // the fade ends. One driven only by the new state takes its full value at once.
                pose_[i] = poseFrom_[i];
                has_[i] = 1;
            }
        }
    }
    for (std::size_t i = 0; i < pose_.size(); ++i) {
        // Targets without a track in the sampled states are not written, so they keep whatever
        // value they had.
        if (has_[i]) targets_.Write(static_cast<int>(i), pose_[i]);
    }
}

}  // namespace zelvo::engine
