/*
 * Keeps written transforms in a list where each one's changeIndex_ is its own slot, so membership
 * checks and removal need no search.
 */
#include "engine/core/TransformChanges.h"

#include "engine/core/Transform.h"

namespace zelvo::engine {

TransformChanges::~TransformChanges() {
    for (Transform* t : changed_) t->changeIndex_ = kNotListed;
}

void TransformChanges::Watch(Transform* t) {
    // Every ancestor of a reporting transform reports too, so the walk stops at the first.
    for (; t && t->changes_ != this; t = t->parent_) t->changes_ = this;
}

void TransformChanges::Take(std::vector<Transform*>& out) {
    out.clear();
    out.swap(changed_);
    // Resetting the index lets the next write list the transform again.
    for (Transform* t : out) t->changeIndex_ = kNotListed;
}

void TransformChanges::Add(Transform* t) {
    t->changeIndex_ = static_cast<std::uint32_t>(changed_.size());
    changed_.push_back(t);
}

void TransformChanges::Remove(Transform* t) {
    const std::uint32_t i = t->changeIndex_;
    t->changeIndex_ = kNotListed;
    if (i >= changed_.size() || changed_[i] != t) return;
    // The last entry fills the gap: removing B from A, B, C leaves A, C, with C's index now 1.
    Transform* last = changed_.back();
    changed_.pop_back();
    if (last != t) {
        changed_[i] = last;
        last->changeIndex_ = i;
    }
}

}  // namespace zelvo::engine
