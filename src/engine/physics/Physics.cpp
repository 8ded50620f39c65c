/*
 * Forwards static calls to the physics world that is current at the moment of the call, and keeps
 * no state of its own. With no world, ray casts and setters log an error and then report no hit or
 * do nothing, while the plain getters silently return a default. Ray casts also settle the trigger
 * option here, so the world receives a plain yes or no.
 */
#include "engine/physics/Physics.h"

#include <spdlog/spdlog.h>

#include "engine/physics/PhysicsWorld.h"

namespace zelvo::engine {

namespace {
// Ignore and Collide override the world's setting for this one query; UseGlobal leaves the switch
// and reads it.
bool HitsTriggers(PhysicsWorld& w, QueryTriggerInteraction q) {
    switch (q) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return w.queriesHitTriggers();
}

// Looks up the world for calls that should not fail silently. It can return null, so callers must
// still test the result.
PhysicsWorld* World(const char* what) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) spdlog::error("Physics.{}: no engine with a physics module is running", what);
    return w;
}
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("Raycast");
    // The && matters: *w is evaluated only once w is known to be non-null. The null last argument
    // stands in for the hit the caller did not ask for.
    return w && w->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(*w, triggers),
                           nullptr);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("Raycast");
    // Without a world the call returns false and `hit` keeps whatever the caller had in it.
    return w &&
           w->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(*w, triggers), &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("RaycastAll");
    if (!w) return {};
    return w->RaycastAll(origin, direction, maxDistance, layerMask, HitsTriggers(*w, triggers));
}

Vec3 Physics::gravity() {
    // Asks for the current world directly rather than through World(), so reading gravity with no
    // engine running logs nothing.
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& g) {
    if (PhysicsWorld* w = World("SetGravity")) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = World("IgnoreLayerCollision")) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // False without a world, meaning that no pair of layers is ignored.
    return w && w->GetIgnoreLayerCollision(a, b);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld* w = World("SetQueriesHitTriggers")) w->SetQueriesHitTriggers(value);
}

}  // namespace zelvo::engine
