/*
 * Hooks Bullet's integration step so that the owner clamps velocities before bodies are moved.
 */
#include "engine/physics/BulletWorld.h"

#include "engine/physics/PhysicsWorld.h"

namespace zelvo::engine {

void BulletWorld::integrateTransforms(btScalar timeStep) {
    owner_.ClampVelocities();
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace zelvo::engine
