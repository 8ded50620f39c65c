#pragma once
// Notices any change to a transform's world pose or scale without computing it: it keeps
// the local pose of the transform and of every ancestor, and the parent links between them.
// The first links live inside the watch: it is read for every collider every step.
#include <array>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

class TransformWatch {
public:
    void Capture(const Transform* t);
    void Reset() { count_ = 0; }
    // True when the pose, scale or parent chain differs from the capture (or none was made).
    // Inline: it runs for every collider every step.
    bool Changed(const Transform* t) const {
        if (count_ == 0 || near_[0].transform != t) return true;
        for (std::size_t i = 0; i < count_; ++i) {
            // Each link is known to still be the parent of the previous one before it is read.
            const Link& link = At(i);
            if (!Same(link)) return true;
            const Transform* expectedParent = i + 1 < count_ ? At(i + 1).transform : nullptr;
            if (ParentOf(link.transform) != expectedParent) return true;
        }
        return false;
    }
    // True when the chain of parents differs (reparenting), which may change attachments.
    bool ParentsChanged(const Transform* t) const;

private:
    // The local pose as ten floats: position, rotation (x, y, z, w), scale.
    struct Pose {
        float v[10];
    };
    struct Link {
        const Transform* transform;
        Pose pose;
    };
    static Pose PoseOf(const Transform* t);
    static bool Same(const Link& link);
    static const Transform* ParentOf(const Transform* t);
    static constexpr std::size_t kInline = 4;
    const Link& At(std::size_t i) const { return i < kInline ? near_[i] : far_[i - kInline]; }

    std::size_t count_ = 0;
    std::array<Link, kInline> near_{};  // the transform first, its root last
    std::vector<Link> far_;             // ancestors beyond the first four
};

// Plain float comparisons: glm's equality operators go through memcmp per element.
inline bool TransformWatch::Same(const Link& link) {
    const float* w = link.pose.v;
    const Vec3 p = link.transform->localPosition();
    const Quat r = link.transform->localRotation();
    const Vec3 s = link.transform->localScale();
    return p.x == w[0] && p.y == w[1] && p.z == w[2] && r.x == w[3] && r.y == w[4] && r.z == w[5] &&
           r.w == w[6] && s.x == w[7] && s.y == w[8] && s.z == w[9];
}

inline const Transform* TransformWatch::ParentOf(const Transform* t) { return t->parent(); }

}  // namespace zelvo::engine
