#pragma once
// A box collider of `size` around `center`, in the object's axes and scale. A static solid
// box is simulated as a closed triangle mesh so that its seams with neighbouring pieces
// are smoothed like those of mesh pieces.
#include "engine/physics/Collider.h"

namespace zelvo::engine {

class BoxCollider : public Collider {
public:
    Reported<Vec3> center{*this, Vec3(0.0f)};
    Reported<Vec3> size{*this, Vec3(1.0f)};

    bool ContainsWorldPoint(const Vec3& point) const override;

protected:
    ShapeResult BuildShape(PhysicsWorld& world, const ShapeRequest& request) override;
    bool ShapeOutdated() const override;
    Vec3 LocalCenter() const override { return center; }

private:
    Vec3 builtCenter_{0.0f};
    Vec3 builtSize_{-1.0f};
};

}  // namespace zelvo::engine
