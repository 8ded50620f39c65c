#include "engine/physics/TransformWatch.h"

#include "engine/core/Transform.h"

namespace zelvo::engine {

void TransformWatch::Capture(const Transform* t) {
    chain_.clear();
    for (; t; t = t->parent())
        chain_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
}

bool TransformWatch::Changed(const Transform* t) const {
    if (chain_.empty() || chain_.front().transform != t) return true;
    const std::size_t n = chain_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Each link is checked to still be the parent of the previous one before it is read.
        const Transform* cur = chain_[i].transform;
        const Link& link = chain_[i];
        if (cur->localPosition() != link.position || cur->localRotation() != link.rotation ||
            cur->localScale() != link.scale)
            return true;
        const Transform* expectedParent = i + 1 < n ? chain_[i + 1].transform : nullptr;
        if (cur->parent() != expectedParent) return true;
    }
    return false;
}

bool TransformWatch::ParentsChanged(const Transform* t) const {
    if (chain_.empty() || chain_.front().transform != t) return true;
    const std::size_t n = chain_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Transform* expectedParent = i + 1 < n ? chain_[i + 1].transform : nullptr;
        if (chain_[i].transform->parent() != expectedParent) return true;
    }
    return false;
}

}  // namespace zelvo::engine
