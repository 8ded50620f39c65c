#pragma once
// A sphere collider: `radius` scaled by the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace zelvo::engine {

class SphereCollider : public Collider {
public:
    Reported<Vec3> center{*this, Vec3(0.0f)};
    Reported<float> radius{*this, 0.5f};

    bool ContainsWorldPoint(const Vec3& point) const override;
    bool IsRound() const override { return true; }

protected:
    ShapeResult BuildShape(PhysicsWorld& world, const ShapeRequest& request) override;
    bool ShapeOutdated() const override;
    Vec3 LocalCenter() const override { return center; }

private:
    Vec3 builtCenter_{0.0f};
    float builtRadius_ = -1.0f;
};

}  // namespace zelvo::engine
