#pragma once
// Bullet's discrete dynamics world with these additions:
//   - the bodies' speed limits are applied after the solver and before positions are
//     integrated, so that a limited body also moves no further than its limit allows;
//   - the per-step passes that Bullet makes over every object (saving kinematic state,
//     refreshing bounds, numbering and storing islands: BodyIslands) look only at the
//     objects that can be awake or join an island: the bodies and the triggers that ride on
//     them. Static pieces sleep from the moment they are built (and
//     are refreshed when moved, by the physics layer), so a world with many far or static
//     pieces costs a step no more than one with few. Same objects, same order as Bullet's
//     own passes, so the results are the same.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/BodyIslands.h"

namespace zelvo::engine {

class PhysicsWorld;

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    BulletWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration);
    ~BulletWorld() override;
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btAlignedObjectArray<btRigidBody*>& nonStaticBodies() { return m_nonStaticRigidBodies; }

    // An object that is no body but may be awake (a trigger riding on a body), listed once
    // it is in the world; it leaves the list when it leaves the world.
    void ListAwakeStatic(btCollisionObject* o);
    // Objects awake that the passes above would miss (none, or the list is wrong): tests.
    int AwakeOutsideLists() const;

    void updateAabbs() override;
    void removeCollisionObject(btCollisionObject* o) override;

protected:
    void integrateTransforms(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;

private:
    PhysicsWorld& owner_;
    std::unique_ptr<BodyIslands> islands_;
    std::vector<btCollisionObject*> awakeStatics_;
    std::vector<btCollisionObject*> scratch_;
};

}  // namespace zelvo::engine
