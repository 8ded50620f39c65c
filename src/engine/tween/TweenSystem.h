#pragma once
// The engine module that runs every tween: frame tweens after the frame's tasks, physics-step
// tweens in each physics step before the simulation. Tweens made in a pass start in the next.
#include <cstdint>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/TweenRecord.h"

namespace zelvo::engine {

class Engine;

class TweenSystem : public EngineModule {
public:
    explicit TweenSystem(Engine& engine);

    // The module of the current engine; null when no engine runs.
    static TweenSystem* Current();

    // Takes a prepared record (target, accessors, end value, duration) and schedules it.
    std::uint64_t Add(TweenRecord record);
    // Null when the tween has ended or never existed.
    TweenRecord* Find(std::uint64_t id);

    // Ends the tweens of `target` (or of the game object `target`); with `complete` they jump
    // to their end values and report completion first. Returns how many were ended.
    int Kill(const Object* target, bool complete = false);
    bool Kill(std::uint64_t id, bool complete = false);
    int KillAll(bool complete = false);
    // Jumps a tween to its end value and completes it (not for endless loops).
    bool Complete(std::uint64_t id);
    bool IsTweening(const Object* target) const;
    std::size_t ActiveCount() const;

    Ease defaultEase = Ease::OutQuad;

    void OnInputPoll() override;
    void OnPhysicsStepTweens(float dt) override;
    void OnFrameTweens() override;

private:
    void Pass(UpdateType type, float scaledDt, float unscaledDt);
    void Step(std::size_t index, float dt);
    void Capture(TweenRecord& r, Object* target);
    void Apply(TweenRecord& r, Object* target, float cycleProgress);
    void ApplyCycleEnd(TweenRecord& r, Object* target);
    float Factor(const TweenRecord& r, float cycleProgress) const;
    Object* Resolve(TweenRecord& r);
    void CompleteAt(std::size_t index);
    // Runs a callback of record `index`; the record may move while it runs.
    template <class Member>
    void Notify(std::size_t index, Member member);
    void Compact();

    Engine& engine_;
    std::vector<TweenRecord> records_;  // in creation order, so ids are sorted
    std::uint64_t nextId_ = 1;
    std::uint64_t frameSerial_ = 0;  // counts frames from their input poll
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace zelvo::engine
