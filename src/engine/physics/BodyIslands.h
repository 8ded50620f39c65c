#pragma once
// Bullet's simulation islands worked out over the bodies only. Bullet's own island manager
// walks every object of the world twice a step to number the dynamic ones and to store their
// islands, although static objects never join an island (they keep the island -1 they are
// made with). This one walks the world's bodies, in the order of the world's list, and so
// numbers, unites and stores exactly as Bullet's does, at a cost that does not grow with the
// static pieces (near or far).
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <vector>

namespace zelvo::engine {

class BodyIslands : public btSimulationIslandManager {
public:
    explicit BodyIslands(const btAlignedObjectArray<btRigidBody*>& bodies) : bodies_(bodies) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    const btAlignedObjectArray<btRigidBody*>& bodies_;
    std::vector<btCollisionObject*> sorted_;  // the bodies in the world's order
};

}  // namespace zelvo::engine
