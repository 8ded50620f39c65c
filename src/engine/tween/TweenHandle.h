#pragma once
// A handle to a running tween with the fluent settings game code chains after creating it:
//   Tween::Scale(t, 1.0f, 0.3f).SetDelay(d).SetEase(Ease::OutBack).OnComplete(fn);
// A handle to an ended tween is inert: settings do nothing and queries say it is not active.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenEnums.h"

namespace zelvo::engine {

class Object;
class TweenSystem;
struct TweenRecord;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem* system, std::uint64_t id) : system_(system), id_(id) {}

    TweenHandle& SetEase(Ease ease, float param = Easing::kDefaultParam);
    TweenHandle& SetDelay(float seconds);
    // `loops` cycles in all (-1: forever); 0 and 1 both mean a single run.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
    // Real time (true) or game time (false), advanced once per frame.
    TweenHandle& SetUpdate(bool ignoreTimeScale);
    // Value and delay tweens: end silently when `target` is destroyed; Kill(target) finds
    // them. Ignored by tweens of a transform or widget, which are bound to it already.
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnStepComplete(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& Pause();
    TweenHandle& Play();

    void Kill(bool complete = false);
    void Complete();
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds into the current cycle (delay excluded); 0 for an ended tween.
    float Elapsed() const;
    int CompletedLoops() const;
    std::uint64_t id() const { return id_; }

private:
    TweenRecord* Get() const;
    TweenSystem* system_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace zelvo::engine
