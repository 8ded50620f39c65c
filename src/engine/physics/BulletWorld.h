#pragma once
// Bullet's discrete dynamics world with one addition: the bodies' speed limits are applied
// after the solver and before positions are integrated, so that a limited body also moves
// no further than its limit allows.
#include <btBulletDynamicsCommon.h>

namespace zelvo::engine {

class PhysicsWorld;

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    BulletWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

    btAlignedObjectArray<btRigidBody*>& nonStaticBodies() { return m_nonStaticRigidBodies; }

protected:
    void integrateTransforms(btScalar timeStep) override;

private:
    PhysicsWorld& owner_;
};

}  // namespace zelvo::engine
