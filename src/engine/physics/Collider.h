#pragma once
// Base of every collider: a solid or trigger shape on a scene object. A collider with no
// Rigidbody on its object or an ancestor is static; otherwise it belongs to the nearest
// such body. Shapes are scaled by the object's lossyScale.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;

namespace zelvo::engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderProxy;
struct MeshShapeData;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Reported<bool> isTrigger{*this, false};
    Reported<PhysicMaterial> material{*this};

    // The body this collider moves with, or null for a static collider (or one that is not
    // in the physics world).
    Rigidbody* attachedRigidbody() const;

    // True when `point` lies inside the shape (ray casts starting there skip it); meshes
    // have no inside.
    virtual bool ContainsWorldPoint(const Vec3& /*point*/) const { return false; }
    // A sphere or capsule: rolling friction applies to its contacts.
    virtual bool IsRound() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class PhysicsWorld;
    friend class ContactTracker;

    struct ShapeRequest {
        Vec3 scale{1.0f};           // absolute lossyScale of the collider's object
        bool triangleMesh = false;  // a concave triangle mesh is allowed (static/kinematic)
    };
    struct ShapeResult {
        std::unique_ptr<btCollisionShape> shape;  // null: the collider has no valid shape
        std::shared_ptr<MeshShapeData> mesh;      // the triangles, when `shape` is a mesh
        float volume = 0.0f;
        float innerRadius = 0.0f;  // radius of a sphere that fits inside (continuous collision)
    };

    // The shape around the collider's centre, in the object's axes, scaled. Records what it
    // was built from so that ShapeOutdated() can tell when fields changed.
    virtual ShapeResult BuildShape(PhysicsWorld& world, const ShapeRequest& request);
    virtual bool ShapeOutdated() const { return false; }
    // Centre of the shape in the object's local space (unscaled).
    virtual Vec3 LocalCenter() const { return Vec3(0.0f); }
    // A field of this collider, or its object's layer, was written: the next step looks.
    void OnFieldWritten() override;

private:
    std::unique_ptr<ColliderProxy> proxy_;
};

}  // namespace zelvo::engine
