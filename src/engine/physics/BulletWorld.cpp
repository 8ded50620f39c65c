#include "engine/physics/BulletWorld.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace zelvo::engine {

BulletWorld::BulletWorld(PhysicsWorld& owner, btDispatcher* dispatcher,
                         btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {
    // Bullet made its own island manager; this one takes its place (same settings).
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    islands_ = std::make_unique<BodyIslands>(m_nonStaticRigidBodies);
    m_islandManager = islands_.get();
    m_ownsIslandManager = false;
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::integrateTransforms(btScalar timeStep) {
    owner_.ClampVelocities();
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

void BulletWorld::saveKinematicState(btScalar timeStep) {
    // Bullet walks every object for the kinematic ones; only bodies can be kinematic, and the
    // physics layer sets a body's flags before adding it, so all are in the bodies' list.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void BulletWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    // The awake ones, in the order of the world's list (Bullet's order: the broadphase's tree
    // comes out the same).
    scratch_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (m_nonStaticRigidBodies[i]->isActive()) scratch_.push_back(m_nonStaticRigidBodies[i]);
    }
    for (btCollisionObject* o : awakeStatics_) {
        if (o->isActive()) scratch_.push_back(o);
    }
    std::sort(scratch_.begin(), scratch_.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
              });
    for (btCollisionObject* o : scratch_) updateSingleAabb(o);
}

void BulletWorld::ListAwakeStatic(btCollisionObject* o) {
    if (std::find(awakeStatics_.begin(), awakeStatics_.end(), o) == awakeStatics_.end())
        awakeStatics_.push_back(o);
}

void BulletWorld::removeCollisionObject(btCollisionObject* o) {
    std::erase(awakeStatics_, o);
    btDiscreteDynamicsWorld::removeCollisionObject(o);
}

int BulletWorld::AwakeOutsideLists() const {
    int n = 0;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        const btCollisionObject* o = m_collisionObjects[i];
        if (!o->isActive() || btRigidBody::upcast(o)) continue;
        if (std::find(awakeStatics_.begin(), awakeStatics_.end(), o) == awakeStatics_.end()) ++n;
    }
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        const btRigidBody* b = btRigidBody::upcast(m_collisionObjects[i]);
        if (b && b->isStaticObject() && b->isActive()) ++n;  // a body outside the bodies' list
    }
    return n;
}

}  // namespace zelvo::engine
