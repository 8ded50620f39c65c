#pragma once
// The physics world's state for one registered collider (owned by the collider).
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/physics/ObjectRecord.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/TransformWatch.h"

class btCollisionShape;
class btCollisionObject;
struct btTriangleInfoMap;

namespace zelvo::engine {

class PhysicsWorld;
class Rigidbody;
class Transform;
class GameObject;
struct MeshShapeData;
struct PrebuiltShape;
struct SeamPlan;

struct ColliderProxy {
    ColliderProxy();
    ~ColliderProxy();

    enum class Mode { None, Static, BodyChild, AttachedTrigger };

    static constexpr std::uint32_t kUnlisted = UINT32_MAX;

    // Read by the step for each collider it looks at: kept together at the front.
    const Transform* transform = nullptr;  // the collider's (fixed for its life)
    GameObject* gameObject = nullptr;
    Mode mode = Mode::None;
    bool attachDirty = true;
    bool shapeDirty = true;
    bool objectDirty = true;  // the own object must be rebuilt and added again
    bool poseDirty = false;
    bool seamDirty = false;
    bool moving = false;     // a static mesh piece moved in a recent step
    bool maybeMoved = true;  // its transform or an ancestor was written since the last check
    bool builtTrigger = false;
    int builtLayer = 0;
    PhysicMaterial builtMaterial;
    TransformWatch watch;
    // Where the collider is in the world's list of colliders the next step looks at.
    std::uint32_t checkSlot = kUnlisted;

    PhysicsWorld* world = nullptr;
    std::size_t index = 0;      // in the world's collider list
    std::uint64_t serial = 0;   // registration order; orders notifications
    Rigidbody* body = nullptr;  // attached body

    std::unique_ptr<PrebuiltShape> prebuilt;  // built before the registration, not yet taken
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<MeshShapeData> mesh;           // set when `shape` is a triangle mesh
    std::shared_ptr<MeshShapeData> instanceMesh;   // `mesh` less faces hidden by neighbours
    std::unique_ptr<btTriangleInfoMap> seamEdges;  // edge info stitched to neighbours
    std::unique_ptr<SeamPlan> seamPlan;            // its stitching worked out ahead
    std::unordered_map<int, Vec3> coveredFaces;    // see ObjectRecord
    std::unique_ptr<btCollisionObject> object;     // static colliders and a body's triggers
    bool inWorld = false;
    ObjectRecord record;

    float volume = 0.0f;
    float innerRadius = 0.0f;
    Vec3 builtScale{-1.0f};
    bool builtMeshAllowed = false;

    Vec3 relPosition{0.0f};  // shape frame in the body object's frame (unscaled)
    Quat relRotation{1, 0, 0, 0};
    btTransform localToCom;  // shape frame in the body's centre-of-mass frame
    std::uint64_t movedInSync = 0;
    Vec3 aabbMin{0.0f};  // world box of a static mesh piece
    Vec3 aabbMax{0.0f};
};

}  // namespace zelvo::engine
