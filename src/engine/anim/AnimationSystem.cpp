/*
 * Advances the registered Animators and TimelinePlayers by the engine's clock. The physics pass
 * feeds its step to animators in AnimatePhysics mode; the frame pass feeds the others scaled or
 * unscaled time, then hands both deltas to the timelines, so these run after the animators. Both
 * passes raise depth_, and while it is above zero Remove empties slots without erasing them, which
 * keeps the running indices valid.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Engine.h"

namespace zelvo::engine {
namespace {
// After the tweens (200): an animation may override what a tween wrote this frame.
[[maybe_unused]] const bool registered =
    ModuleRegistry::Register(210, "anim", [](Engine& e) -> std::unique_ptr<EngineModule> {
        return std::make_unique<AnimationSystem>(e);
    });

template <class T>
void Compact(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {}

AnimationSystem* AnimationSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Animator* a) { animators_.emplace_back(a); }
void AnimationSystem::Add(TimelinePlayer* t) { timelines_.emplace_back(t); }

void AnimationSystem::Remove(Animator* a) {
    for (auto& r : animators_) {
        if (r.Get() == a) r = nullptr;
    }
    // Erasing inside a pass would move later entries down under the running index and skip one, so
    // the emptied slot waits for the end of the frame pass.
    if (depth_ == 0) Compact(animators_);
}

void AnimationSystem::Remove(TimelinePlayer* t) {
    for (auto& r : timelines_) {
        if (r.Get() == t) r = nullptr;
    }
    if (depth_ == 0) Compact(timelines_);
}

void AnimationSystem::OnPhysicsStepTweens(float dt) {
    ++depth_;
    // Indexing with a fixed count allows an Advance to add animators: the vector may reallocate,
    // which would break an iterator, and newcomers wait for the next pass.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].Get();
        if (a && a->updateMode == AnimatorUpdateMode::AnimatePhysics && a->isActiveAndEnabled())
            a->Advance(dt);
    }
    --depth_;
}

void AnimationSystem::OnFrameTweens() {
    const TimeState& t = engine_.time();
    ++depth_;
    const std::size_t n = animators_.size();  // ones made meanwhile start next frame
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].Get();
        if (!a || a->updateMode == AnimatorUpdateMode::AnimatePhysics || !a->isActiveAndEnabled())
            continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime
                                                                     : t.deltaTime);
    }
    const std::size_t m = timelines_.size();
    for (std::size_t i = 0; i < m; ++i) {
        TimelinePlayer* p = timelines_[i].Get();
        if (p && p->isActiveAndEnabled()) p->Advance(t.deltaTime, t.unscaledDeltaTime);
    }
    --depth_;
    Compact(animators_);
    Compact(timelines_);
}

}  // namespace zelvo::engine
