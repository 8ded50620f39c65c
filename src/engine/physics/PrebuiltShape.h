#pragma once
// A collider's shape built before the collider joins the physics world (PhysicsWorld::
// Prebuild), with what it was built from: the registration takes it only while the collider
// would build the same shape again. A static collider's own object is made then too and put
// in the Bullet world out of every pair and query (filter group and mask 0, no record), so
// that the step after the activation only switches it on; it leaves the world with this.
#include <LinearMath/btTransform.h>

#include <memory>

#include "engine/math/Math.h"

class btCollisionShape;
class btCollisionObject;
class btCollisionWorld;

namespace zelvo::engine {

struct MeshShapeData;
struct SeamPlan;

struct PrebuiltShape {
    PrebuiltShape();
    ~PrebuiltShape();  // takes `object` out of `world`
    PrebuiltShape(const PrebuiltShape&) = delete;
    PrebuiltShape& operator=(const PrebuiltShape&) = delete;

    Vec3 scale{1.0f};  // the absolute lossyScale it was built at
    bool triangleMesh = false;
    std::shared_ptr<MeshShapeData> mesh;  // before `shape`: the shape reads the mesh's arrays
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0.0f;
    float innerRadius = 0.0f;
    std::unique_ptr<SeamPlan> seamPlan;  // a static mesh piece's stitching, worked out ahead
    // Where the collider's own object was placed, and its box.
    btTransform pose;
    Vec3 aabbMin{0.0f};
    Vec3 aabbMax{0.0f};
    btCollisionWorld* world = nullptr;
    std::unique_ptr<btCollisionObject> object;  // on `shape`, in `world` while set
};

}  // namespace zelvo::engine
