#pragma once
// Plays an AnimatorController on its object: the current state's clip drives properties of
// the object and its children, parameters (triggers, bools, ints, floats) choose the
// transitions, and clip events call operations by name. Disabling the component freezes the
// pose where it is; deactivating the object resets the machine to its default state.
// Far from the focus it sleeps while nothing but time would change it (no fade, no events in
// its state, no transition by exit time or already allowed): woken, it plays the time it
// slept in one step, which lands where the steps it missed would have; a parameter set or a
// Play wakes it first.
#include <string>
#include <vector>

#include "engine/anim/AnimationTargets.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/DormantElement.h"

namespace zelvo::engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime, AnimatePhysics };

class Animator : public Component, public DormantElement {
public:
    AnimatorControllerPtr controller;
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // Jumps to a state, from its start.
    void Play(const std::string& state);
    bool IsInState(const std::string& state) const;
    std::string currentState() const;
    // Passes of the current state's clip played so far (1.0 = one whole pass).
    float normalizedTime() const;
    bool isInTransition() const { return fromState_ >= 0; }
    // Looks the tracks' objects up again (after children were added or replaced).
    void Rebind() {
        Stir();
        bound_ = false;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One animation step, from the AnimationSystem.
    void Advance(float dt);

protected:
    bool CanSleep() const override;
    void Sleep() override;
    void Wake(const DormantClocks& slept) override;

private:
    void Stir();  // wakes it if it sleeps: something changes it from outside
    int Param(const std::string& name, AnimParamType type, const char* what) const;
    void Reset();
    void Bind();
    void Enter(int state, float fade);
    void FireEvents(double t0, double t1, bool includeStart);
    bool TryTransitions();
    bool Satisfied(const AnimTransition& t) const;
    void Sample(int state, double time, std::vector<Vec4>& pose, std::vector<char>& has) const;
    void ApplyPose();
    double LocalTime(int state, double time) const;

    std::vector<float> values_;  // parameter values, by the controller's order
    int state_ = -1;
    double time_ = 0.0;
    bool fresh_ = true;  // the next step also fires events at time 0
    int fromState_ = -1;
    double fromTime_ = 0.0;
    float fade_ = 0.0f, fadeDuration_ = 0.0f;
    unsigned entries_ = 0;  // counts state changes (events stop firing after one)
    bool resetOnEnable_ = false;

    bool bound_ = false;
    const AnimatorController* boundTo_ = nullptr;
    const AnimatorController* resetFor_ = nullptr;  // the controller the state machine runs
    AnimationTargets targets_;
    std::vector<std::vector<int>> trackTargets_;  // per state, per track
    std::vector<Vec4> pose_, poseFrom_;
    std::vector<char> has_, hasFrom_;
    mutable AnimationWarnings warnings_;
};

}  // namespace zelvo::engine
