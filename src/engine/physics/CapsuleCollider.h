#pragma once
// A capsule collider: total `height` (caps included) along axis `direction` (0 = X, 1 = Y,
// 2 = Z), `radius` scaled by the larger of the two other axes of the object's scale.
#include "engine/physics/Collider.h"

namespace zelvo::engine {

class CapsuleCollider : public Collider {
public:
    Reported<Vec3> center{*this, Vec3(0.0f)};
    Reported<float> radius{*this, 0.5f};
    Reported<float> height{*this, 2.0f};
    Reported<int> direction{*this, 1};

    bool ContainsWorldPoint(const Vec3& point) const override;
    bool IsRound() const override { return true; }

protected:
    ShapeResult BuildShape(PhysicsWorld& world, const ShapeRequest& request) override;
    bool ShapeOutdated() const override;
    Vec3 LocalCenter() const override { return center; }

private:
    // Scaled radius and half the length of the straight part, for a given scale.
    void Dimensions(const Vec3& scale, int axis, float& r, float& halfLine) const;
    Vec3 builtCenter_{0.0f};
    float builtRadius_ = -1.0f;
    float builtHeight_ = -1.0f;
    int builtDirection_ = -1;
};

}  // namespace zelvo::engine
