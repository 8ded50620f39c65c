#pragma once
// Smooth drawing of the 50 Hz simulation at any frame rate. Transforms that move in the
// physics step (bodies, the follow camera) are drawn between their poses before and after
// the last step, by the share of a step the frame has reached (one step behind, never
// ahead). Game logic never sees it: only drawing asks for drawn poses. A transform moved
// outside the step since (a teleport, a framing set in LateUpdate) is drawn where it is.
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

class Engine;
class Transform;

class PoseInterpolation : public EngineModule {
public:
    explicit PoseInterpolation(Engine& engine) : engine_(engine) {}

    // The current engine's module, or null.
    static PoseInterpolation* Current();

    // Rigidbodies and cameras track their transform while enabled. Counted: a transform
    // tracked twice needs two Untracks.
    void Track(Transform* t);
    void Untrack(Transform* t);
    // A tracked transform that stays where it is until further notice (a body at rest or
    // asleep far away) costs the steps and frames nothing: it is drawn where it is. Put it to
    // rest only after a step that did not move it (it would be drawn there anyway). Resumed,
    // it is interpolated again from `before`, its pose when the step that moves it began.
    void Rest(Transform* t);
    void Resume(Transform* t, const Vec3& before, const Quat& beforeRot);
    bool resting(const Transform* t) const;
    int trackedCount() const { return static_cast<int>(entries_.size() + resting_.size()); }
    int restingCount() const { return static_cast<int>(resting_.size()); }

    // Where to draw `t` (its own pose, or carried by its nearest tracked ancestor).
    Vec3 DrawnPosition(const Transform* t) const;
    Quat DrawnRotation(const Transform* t) const;
    glm::mat4 DrawnMatrix(const Transform* t) const;  // localToWorldMatrix, drawn
    // Tracked transforms drawn away from their pose this frame (tests, benchmarks).
    int interpolatedCount() const { return static_cast<int>(shifts_.size()); }

    void OnPhysicsStepBegin() override;
    void OnPhysicsStep(float dt) override;
    void OnRender() override;

private:
    struct Entry {
        Ref<Transform> transform;
        int count = 0;
        Vec3 before{0.0f}, after{0.0f};
        Quat beforeRot{1, 0, 0, 0}, afterRot{1, 0, 0, 0};
        bool stepped = false;  // `before` and `after` are of the last step
    };
    // Drawn = from + turn * (actual - at): a rigid shift of the subtree under `root`.
    struct Shift {
        const Transform* root;
        Vec3 at, to;
        Quat turn;
    };
    const Shift* ShiftOf(const Transform* t) const;

    Engine& engine_;
    std::vector<Entry> entries_;  // the steps and frames look at these
    std::vector<Entry> resting_;  // and not at these
    std::vector<Shift> shifts_;   // rebuilt before each frame's drawing
};

}  // namespace zelvo::engine
