#pragma once
// A collider's shape built before the collider joins the physics world (PhysicsWorld::
// Prebuild), with what it was built from: the registration takes it only while the collider
// would build the same shape again.
#include <memory>

#include "engine/math/Math.h"

class btCollisionShape;

namespace zelvo::engine {

struct MeshShapeData;
struct SeamPlan;

struct PrebuiltShape {
    PrebuiltShape();
    ~PrebuiltShape();
    PrebuiltShape(const PrebuiltShape&) = delete;
    PrebuiltShape& operator=(const PrebuiltShape&) = delete;

    Vec3 scale{1.0f};  // the absolute lossyScale it was built at
    bool triangleMesh = false;
    std::shared_ptr<MeshShapeData> mesh;  // before `shape`: the shape reads the mesh's arrays
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0.0f;
    float innerRadius = 0.0f;
    std::unique_ptr<SeamPlan> seamPlan;  // a static mesh piece's stitching, worked out ahead
};

}  // namespace zelvo::engine
