#pragma once
// The engine module that steps every Animator and TimelinePlayer: in each physics step for
// animators that animate physics, and once a frame after the frame's tasks for the rest.
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"

namespace zelvo::engine {

class Engine;
class Animator;
class TimelinePlayer;

class AnimationSystem : public EngineModule {
public:
    explicit AnimationSystem(Engine& engine);
    static AnimationSystem* Current();

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(TimelinePlayer* t);
    void Remove(TimelinePlayer* t);
    std::size_t animatorCount() const { return animators_.size(); }

    void OnPhysicsStepTweens(float dt) override;
    void OnFrameTweens() override;

private:
    Engine& engine_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<TimelinePlayer>> timelines_;
    int depth_ = 0;
};

}  // namespace zelvo::engine
