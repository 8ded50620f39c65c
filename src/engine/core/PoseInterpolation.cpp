/*
 * Records where tracked transforms stand at the start and end of a physics step, then blends the
 * two before drawing into rigid shifts that the Drawn queries apply. The transforms themselves are
 * never written, so the simulation keeps reading real poses. Data flows from OnPhysicsStepBegin
 * through OnPhysicsStep to OnRender, and the queries read the shifts its latest run left. Rest and
 * Resume move an entry, use count included, between the list these passes walk and one they skip.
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
    for (std::vector<Entry>* list : {&entries_, &resting_}) {
        for (Entry& e : *list) {
            if (e.transform.Get() == t) {
                ++e.count;
                return;
            }
        }
    }
    // A new entry starts with `stepped` false, so it is drawn at its own pose until a step has
    // completed for it.
    Entry e;
    e.transform = Ref<Transform>(t);
    e.count = 1;
    entries_.push_back(e);
}

void PoseInterpolation::Untrack(Transform* t) {
    for (std::vector<Entry>* list : {&entries_, &resting_}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (it->transform.Get() != t) continue;
            if (--it->count <= 0) list->erase(it);
            return;
        }
    }
}

void PoseInterpolation::Rest(Transform* t) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [t](const Entry& e) { return e.transform.Get() == t; });
    // Untracked or already resting: nothing to move.
    if (it == entries_.end()) return;
    // Those resting are not looked at in the steps: the dead are dropped here.
    std::erase_if(resting_, [](const Entry& e) { return !e.transform; });
    // Copied before the last entry overwrites its slot; the swap avoids shifting the rest, so list
    // order means nothing.
    resting_.push_back(*it);
    *it = entries_.back();
    entries_.pop_back();
}

void PoseInterpolation::Resume(Transform* t, const Vec3& before, const Quat& beforeRot) {
    const auto it = std::find_if(resting_.begin(), resting_.end(),
                                 [t](const Entry& e) { return e.transform.Get() == t; });
    if (it == resting_.end()) return;
    Entry e = *it;
    *it = resting_.back();
    resting_.pop_back();
    // Within a step (after its beginning) the step's end completes it; between steps the
    // next beginning takes the pose afresh.
    e.before = before;
    e.beforeRot = beforeRot;
    e.after = before;
    e.afterRot = beforeRot;
    e.stepped = false;
    entries_.push_back(e);
}

bool PoseInterpolation::resting(const Transform* t) const {
    return std::any_of(resting_.begin(), resting_.end(),
                       [t](const Entry& e) { return e.transform.Get() == t; });
}

void PoseInterpolation::OnPhysicsStepBegin() {
    std::erase_if(entries_, [](const Entry& e) { return !e.transform; });
    for (Entry& e : entries_) {
        e.before = e.transform->position();
        e.beforeRot = e.transform->rotation();
    }
}

void PoseInterpolation::OnPhysicsStep(float /*dt*/) {
    for (Entry& e : entries_) {
        // The target may have died during the step; the next beginning removes its entry.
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
            // Stays cleared until a step ends, so even moving back to `after` does not restart the
            // blend.
            e.stepped = false;
            continue;
        }
        if (e.before == e.after && e.beforeRot == e.afterRot) continue;
        const Vec3 to = glm::mix(e.before, e.after, f);
        const Quat rot = glm::slerp(e.beforeRot, e.afterRot, f);
        // Before x = 0, after x = 2 and f = 0.25 give `to` x = 0.5 with `at` x = 2. The turn takes
        // the actual rotation to the blended one.
        shifts_.push_back({t, p, to, glm::normalize(rot * glm::inverse(q))});
    }
}

const PoseInterpolation::Shift* PoseInterpolation::ShiftOf(const Transform* t) const {
    if (shifts_.empty()) return nullptr;
    // Starts at `t` itself and stops at the nearest shift, which already works in world space, so
    // shifts of nested tracked transforms do not add up. An ancestor without a shift this frame is
    // passed over.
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
    // With `at` x = 2, `to` x = 0.5 and no turn, a child at x = 3 is drawn at 1.5, keeping its
    // offset of 1.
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
    // Applied right to left: `at` goes to the origin, the turn acts there, then the result moves
    // to `to`. The object's own scale in `m` is kept.
    return glm::translate(glm::mat4(1.0f), s->to) * glm::mat4_cast(s->turn) *
           glm::translate(glm::mat4(1.0f), -s->at) * m;
}

}  // namespace zelvo::engine
