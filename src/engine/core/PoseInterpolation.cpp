/*
 * Records the pose of each tracked transform on both sides of a physics step, then turns each pair
 * into a rigid shift for the current frame. The drawn-pose methods apply that shift to the
 * transform or its descendants and leave the simulated pose alone. The order is
 * OnPhysicsStepBegin, OnPhysicsStep, OnRender, then the drawn-pose queries; before OnRender they
 * still answer from the previous frame's shifts.
 */
#include "engine/core/PoseInterpolation.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace zelvo::engine {
namespace {

// After the physics module (300): its step has moved the bodies and sent the notifications.
// Before the renderer (600): the drawn poses are ready when it draws.
[[maybe_unused]] const bool kRegistered =
    ModuleRegistry::Register(350, "interpolation", [](Engine& e) -> std::unique_ptr<EngineModule> {
        return std::make_unique<PoseInterpolation>(e);
    });

}  // namespace

PoseInterpolation* PoseInterpolation::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<PoseInterpolation>() : nullptr;
}

void PoseInterpolation::Track(Transform* t) {
    if (!t) return;
    for (Entry& e : entries_) {
        if (e.transform.Get() == t) {
            ++e.count;
            return;
        }
    }
    Entry e;
    e.transform = Ref<Transform>(t);
    e.count = 1;
    entries_.push_back(e);
}

void PoseInterpolation::Untrack(Transform* t) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->transform.Get() != t) continue;
        if (--it->count <= 0) entries_.erase(it);
        break;
    }
}

void PoseInterpolation::OnPhysicsStepBegin() {
    // Entries of destroyed transforms go first, because the loop below dereferences without a
    // check.
    std::erase_if(entries_, [](const Entry& e) { return !e.transform; });
    for (Entry& e : entries_) {
        e.before = e.transform->position();
        e.beforeRot = e.transform->rotation();
    }
}

void PoseInterpolation::OnPhysicsStep(float /*dt*/) {
    for (Entry& e : entries_) {
        // The step itself may destroy a transform after the sweep in OnPhysicsStepBegin.
        if (!e.transform) continue;
        e.after = e.transform->position();
        e.afterRot = e.transform->rotation();
        e.stepped = true;
    }
}

void PoseInterpolation::OnRender() {
    shifts_.clear();
    const float f = std::clamp(engine_.time().stepFraction, 0.0f, 1.0f);
    for (Entry& e : entries_) {
        const Transform* t = e.transform.Get();
        if (!t || !e.stepped) continue;
        const Vec3 p = t->position();
        const Quat q = t->rotation();
        // Moved since the step (or never moved by one): drawn where it is, and it waits for
        // the next step to be interpolated again.
        if (p != e.after || q != e.afterRot) {
            e.stepped = false;
            continue;
        }
        if (e.before == e.after && e.beforeRot == e.afterRot) continue;
        // With f = 0.25, a body that went from x = 2 to x = 4 is drawn at 2.5.
        const Vec3 to = glm::mix(e.before, e.after, f);
        const Quat rot = glm::slerp(e.beforeRot, e.afterRot, f);
        // The turn leads from the actual rotation to the drawn one: turn * q gives rot.
        shifts_.push_back({t, p, to, glm::normalize(rot * glm::inverse(q))});
    }
}

// Searches from the transform outwards, so the nearest shifted ancestor wins and only one shift is
// applied, not a chain. Roots are compared by address and not dereferenced.
const PoseInterpolation::Shift* PoseInterpolation::ShiftOf(const Transform* t) const {
    if (shifts_.empty()) return nullptr;
    for (const Transform* a = t; a; a = a->parent()) {
        for (const Shift& s : shifts_) {
            if (s.root == a) return &s;
        }
    }
    return nullptr;
}

Vec3 PoseInterpolation::DrawnPosition(const Transform* t) const {
    const Vec3 p = t->position();
    const Shift* s = ShiftOf(t);
    // If the root is at x = 4 but drawn at 2.5, a child at 5 is drawn at 3.5 when there is no
    // turn.
    return s ? s->to + s->turn * (p - s->at) : p;
}

Quat PoseInterpolation::DrawnRotation(const Transform* t) const {
    const Quat q = t->rotation();
    const Shift* s = ShiftOf(t);
    return s ? glm::normalize(s->turn * q) : q;
}

glm::mat4 PoseInterpolation::DrawnMatrix(const Transform* t) const {
    const glm::mat4 m = t->localToWorldMatrix();
    const Shift* s = ShiftOf(t);
    if (!s) return m;
    // Read from right to left: after the normal matrix, the root's actual position moves to the
    // origin, the turn is applied there, and the result moves to the drawn position.
    return glm::translate(glm::mat4(1.0f), s->to) * glm::mat4_cast(s->turn) *
           glm::translate(glm::mat4(1.0f), -s->at) * m;
}

}  // namespace zelvo::engine
