#include "engine/physics/DormantBody.h"

#include "engine/physics/BodyProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zelvo::engine {

bool DormantBody::CanSleep() const {
    const BodyProxy* p = body_.proxy_.get();
    // A move waiting for the next step would be lost.
    return body_.kinematic_ && body_.isKinematicField && p && !p->movePosition && !p->moveRotation;
}

void DormantBody::Sleep() {
    if (BodyProxy* p = body_.proxy_.get(); p && p->world) p->world->SleepBody(&body_);
}

void DormantBody::Wake(const DormantClocks& /*slept*/) {
    if (BodyProxy* p = body_.proxy_.get(); p && p->world) p->world->WakeDormantBody(&body_);
}

}  // namespace zelvo::engine
