/*
 * Capture walks from a transform to its root and records pointers and local poses, four inline and
 * the rest in a vector; ParentsChanged later walks that record and compares parent links alone.
 */
#include "engine/physics/TransformWatch.h"

#include "engine/core/Transform.h"

namespace zelvo::engine {

TransformWatch::Pose TransformWatch::PoseOf(const Transform* t) {
    const Vec3 p = t->localPosition();
    const Quat r = t->localRotation();
    const Vec3 s = t->localScale();
    return {{p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z}};
}

void TransformWatch::Capture(const Transform* t) {
    count_ = 0;
    far_.clear();
    for (; t; t = t->parent(), ++count_) {
        const Link link{t, PoseOf(t)};
        if (count_ < kInline) {
            near_[count_] = link;
        } else {
            far_.push_back(link);
        }
    }
}

bool TransformWatch::ParentsChanged(const Transform* t) const {
    if (count_ == 0 || near_[0].transform != t) return true;
    for (std::size_t i = 0; i < count_; ++i) {
        const Transform* expectedParent = i + 1 < count_ ? At(i + 1).transform : nullptr;
        // Link i + 1 is read only after link i has confirmed it as its parent, so a detached
        // ancestor is not dereferenced.
        if (At(i).transform->parent() != expectedParent) return true;
    }
    return false;
}

}  // namespace zelvo::engine
