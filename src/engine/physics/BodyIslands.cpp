#include "engine/physics/BodyIslands.h"

#include <algorithm>

namespace zelvo::engine {

void BodyIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    sorted_.clear();
    for (int i = 0; i < bodies_.size(); ++i) sorted_.push_back(bodies_[i]);
    std::sort(sorted_.begin(), sorted_.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
              });
    int index = 0;
    for (btCollisionObject* o : sorted_) {
        o->setIslandTag(o->isStaticOrKinematicObject() ? -1 : index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1.));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void BodyIslands::storeIslandActivationState(btCollisionWorld* /*world*/) {
    int index = 0;
    for (btCollisionObject* o : sorted_) {
        if (!o->isStaticOrKinematicObject()) {
            // The element keeps the object's place in the world's list, as Bullet's does.
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setIslandTag(getUnionFind().find(index));
            o->setCompanionId(-1);
            ++index;
        } else {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
        }
    }
}

}  // namespace zelvo::engine
