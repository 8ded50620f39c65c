#pragma once
// The physics module (order 300, "physics"): a Bullet dynamics world holding every active
// collider and body of the engine's scenes. Each physics step it reads what game code
// changed (transforms, fields, kinematic moves, forces), runs one Bullet step of the fixed
// length, writes dynamic poses back to their Transforms, and then delivers the trigger and
// contact notifications. Its parts: PhysicsWorld.cpp (the module, layers, registration),
// PhysicsBodies.cpp (body building), PhysicsSync.cpp (the step and transform sync),
// PhysicsQueries.cpp (ray casts) and PhysicsContacts.cpp (Bullet's contact callbacks).
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MeshShapeCache.h"
#include "engine/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btRigidBody;
class btCollisionObject;
class btCollisionShape;
struct btOverlapFilterCallback;

namespace zelvo::engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class BulletWorld;
struct ColliderProxy;
struct BodyProxy;
struct ObjectRecord;
struct PrebuiltShape;

class PhysicsWorld : public EngineModule {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The current engine's physics module, or null.
    static PhysicsWorld* Current();

    void OnPhysicsStep(float dt) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnEndOfFrame() override;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g) { gravity_ = g; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

    // Ray casts against the world as of the last step, plus colliders added since.
    // `direction` need not be unit length. Colliders whose shape contains the origin are
    // skipped (not meshes).
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                 bool hitTriggers, RaycastHit* hit);
    // One hit per collider, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       int layerMask, bool hitTriggers);

    // Seams between static mesh pieces are smoothed (on by default). Off leaves each piece
    // with its own edge information only; for comparisons and diagnosis.
    void SetSmoothSeams(bool value);
    bool smoothSeams() const { return smoothSeams_; }

    // What the stitching gave a static mesh piece, for comparisons and diagnosis: the corners
    // of the triangles it collides with, each triangle's three edge angles and its flags
    // (-1: no edge information), and the faces it hands to a neighbour with the normal
    // of the face they hand to. Empty for any other collider.
    struct SeamSnapshot {
        std::vector<float> corners;
        std::vector<float> edgeAngles;
        std::vector<int> edgeFlags;
        std::vector<std::pair<int, Vec3>> coveredFaces;  // by face
        bool operator==(const SeamSnapshot&) const = default;
    };
    SeamSnapshot SeamSnapshotOf(const Collider& c) const;

    MeshShapeCache& meshCache() { return meshes_; }
    // Collision objects in the Bullet world (bodies, static colliders, a body's triggers).
    int simulatedObjectCount() const;
    // Of those, the ones awake (Bullet's step works on them); counted on each call.
    int awakeObjectCount() const;
    // Awake objects that the step's passes over the awake ones would miss (tests: none).
    int awakeOutsideLists() const;
    int stepCount() const { return steps_; }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    // Colliders the last step looked at: the others were not written, moved or left with work
    // and cost the step nothing.
    int collidersChecked() const { return checked_; }

    // Where the steps' time goes, for benchmarks (off by default; switching it on starts
    // over): the layer's own work (reading changes in, writing poses back, collecting
    // contacts), Bullet's step, and the delivery of notifications (mostly game callbacks).
    struct StepTiming {
        double layerSeconds = 0.0;
        double syncInSeconds = 0.0;  // of layerSeconds: reading changes in
        double bulletSeconds = 0.0;
        double deliverySeconds = 0.0;
        int steps = 0;
    };
    void SetTiming(bool on) {
        timing_ = on;
        timingData_ = {};
    }
    const StepTiming& timing() const { return timingData_; }

    // Builds now the shapes of the colliders under `root`, an inactive part of the scene that
    // is about to be activated (a course), and works out their seam stitching, so that the
    // step after the activation only inserts ready shapes and looks the stitching up instead
    // of building and searching. Static colliders only (no Rigidbody on or above their
    // object), of objects that the activation of `root` would activate. A collider whose
    // shape fields or scale change meanwhile builds its shape afresh; a piece whose pose or
    // neighbours differ from what was foreseen is stitched afresh.
    // Replaces an earlier prebuild; DropPrebuilt() frees what has not registered.
    void Prebuild(GameObject* root);
    void DropPrebuilt();
    struct PrebuildCounts {
        int built = 0;        // shapes prebuilt
        int used = 0;         // taken by a registration
        int discarded = 0;    // dropped, or outdated when their collider registered
        int plansUsed = 0;    // seam stitchings worked out ahead and taken
        int plansMissed = 0;  // worked out ahead, but the world had changed: stitched anew
    };
    const PrebuildCounts& prebuildCounts() const { return prebuildCounts_; }

    // Called by the components.
    void Register(Collider* c);
    void Unregister(Collider* c, bool notify);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void RequestRebuild(Rigidbody* b);
    void WakeBody(Rigidbody* b);
    // A kinematic body asleep with its part of the world, and woken (DormantBody).
    void SleepBody(Rigidbody* b);
    void WakeDormantBody(Rigidbody* b);
    // Collider -> body attachment may have changed (a body came or went).
    void InvalidateAttachments() {
        attachDirty_ = true;
        pending_ = true;
    }

    // Used by the contact tracker and the Bullet callbacks.
    const ObjectRecord* RecordOf(const btCollisionObject* o) const;
    bool ShouldCollide(const ObjectRecord& a, const ObjectRecord& b) const;
    void ClampVelocities();
    Scene* unloadingScene() const { return unloadingScene_; }

private:
    friend class Rigidbody;
    friend class Collider;

    void BuildPending();  // attachments, new shapes and objects, before a step or query
    void ResolveAllAttachments();
    void SyncBodyFields(Rigidbody* b, float dt);
    // `relativeMoved`: the collider may have moved against its body (else the pose relative
    // to the body found last time still holds, and only the body's pose is applied).
    void UpdateAttachedTriggerPose(Collider* c, bool relativeMoved);
    void SyncBeforeStep(float dt);
    void WriteBack();
    void ResolveAttachment(Collider* c);
    void CheckCollider(Collider* c);
    void SyncBody(Rigidbody* b, float dt);
    void SetBodyActivation(Rigidbody* b, int state);
    void RebuildBody(Rigidbody* b);
    struct BodyParts {
        float totalVolume = 0.0f;
        Vec3 centre{0.0f};  // volume-weighted, in the body's frame
    };
    BodyParts GatherBodyColliders(Rigidbody* b);
    btCollisionShape* BuildBodyShape(Rigidbody* b, const BodyParts& parts, const Vec3& com,
                                     Vec3& unitInertia);
    void AddBodyToWorld(Rigidbody* b, btCollisionShape* shape, const Vec3& unitInertia);
    void RemoveBodyFromWorld(BodyProxy& p);
    void SyncOwnObject(Collider* c);
    void BuildOwnObject(Collider* c);
    void RemoveOwnObject(ColliderProxy& p);
    // `early`, when given, receives the prebuilt shape's inert object if the shape was taken.
    bool BuildColliderShape(Collider* c, bool meshAllowed,
                            std::unique_ptr<PrebuiltShape>* early = nullptr);
    void InsertInert(PrebuiltShape& ready);
    // Switches an inert object of a prebuilt shape on, as adding it to the world would have
    // made it: its own pairs found, the bodies around woken.
    void SwitchOn(btCollisionObject& o);
    void DropPrebuiltOf(const Scene& scene);
    void DropUnusedWatches();
    void PlanSeams(const std::vector<Collider*>& colliders);
    void CollectPrebuildable(GameObject* g, bool isRoot, std::vector<Collider*>& out) const;
    void DetachFromBody(Collider* c);
    void ForgetTrigger(Collider* c);
    void MarkSeamNeighbours(const ColliderProxy& p);
    void RefilterObject(btCollisionObject* o);
    void WakeBodiesNear(const btCollisionObject* o);
    bool IsStaticMeshPiece(const ColliderProxy& p) const;
    void StitchSeams();
    void SettleMovingPieces();
    // Transforms report their writes (TransformChanges): only the colliders and bodies on a
    // written transform or below it are looked at again.
    void Watch(const Transform* t, Collider* c, Rigidbody* b);
    void Unwatch(const Transform* t, Collider* c, Rigidbody* b);
    void MarkWritten();
    void ToCheck(Collider* c);
    // Nothing to do for it: no work left, fields and layer as built, not maybe moved.
    static bool Settled(const Collider* c, const ColliderProxy& p);

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<BulletWorld> world_;
    MeshShapeCache meshes_;
    ContactTracker contacts_;

    std::vector<Collider*> colliders_;
    // The colliders the next step looks at (the others changed nothing and cost the step
    // nothing): registered, written (Collider::OnFieldWritten), on or below a written
    // transform, or with work left (attachment, shape, object, pose). A collider stays one
    // step after its last change; one that leaves the world leaves a null here.
    std::vector<Collider*> toCheck_;
    std::vector<Rigidbody*> bodies_;
    // The objects carrying a registered body, with how many: a collider's search for its body
    // looks at the components of these only.
    std::unordered_map<const GameObject*, int> bodyObjects_;
    struct Watchers {
        std::vector<Collider*> colliders;
        std::vector<Rigidbody*> bodies;
    };
    std::unordered_map<const Transform*, Watchers> watchers_;
    std::vector<Transform*> writtenScratch_;
    std::vector<const Transform*> walkScratch_;
    std::vector<ColliderProxy*> seamPieces_;  // scratch
    std::vector<ColliderProxy*> movingScratch_;
    std::vector<ColliderProxy*> dirtyScratch_;
    std::vector<ColliderProxy*> sortedScratch_;
    std::vector<Vec3> bodyScratch_;
    std::vector<std::pair<float, std::size_t>> orderScratch_;  // distance, place in the list
    // Triangles of pieces stitched in one step at most (at least one piece is): a course that
    // becomes active is stitched over a few steps, nearest the bodies first, instead of in
    // one long step.
    static constexpr int kStitchTrianglesPerStep = 300;
    std::vector<Collider*> movingPieces_;  // static mesh pieces moved recently
    int checked_ = 0;
    // The records of colliders prebuilt ahead of their registration, each holding its
    // PrebuiltShape, by the collider's handle (a handle is never reused, so a destroyed
    // collider's entry matches nothing; a registration leaves its entry empty).
    std::unordered_map<Handle, std::unique_ptr<ColliderProxy>> prebuilt_;
    // Transforms whose watcher lists the prebuild made ready (see Prebuild).
    std::vector<const Transform*> prebuiltWatches_;
    PrebuildCounts prebuildCounts_;
    std::uint64_t syncCount_ = 0;
    std::uint64_t nextSerial_ = 1;
    bool attachDirty_ = false;
    bool pending_ = false;  // something waits for BuildPending
    bool seamsDirty_ = false;
    bool smoothSeams_ = true;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> layerCollides_{};
    bool queriesHitTriggers_ = false;
    Scene* unloadingScene_ = nullptr;
    int steps_ = 0;
    float lastDt_ = 0.02f;
    // Steps a moved static mesh piece rests before it is stitched to its neighbours again.
    static constexpr std::uint64_t kSettleSteps = 10;
    bool timing_ = false;
    StepTiming timingData_;
};

}  // namespace zelvo::engine
