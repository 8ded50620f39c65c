#pragma once
// Notices any change to a transform's world pose or scale without computing it: it keeps
// the local pose of the transform and of every ancestor, and the parent links between them.
#include <vector>

#include "engine/math/Math.h"

namespace zelvo::engine {

class Transform;

class TransformWatch {
public:
    void Capture(const Transform* t);
    void Reset() { chain_.clear(); }
    // True when the pose, scale or parent chain differs from the capture (or none was made).
    bool Changed(const Transform* t) const;
    // True when the chain of parents differs (reparenting), which may change attachments.
    bool ParentsChanged(const Transform* t) const;

private:
    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> chain_;  // the transform first, its root last
};

}  // namespace zelvo::engine
