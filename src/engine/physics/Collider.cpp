/*
 * Ties a collider's life cycle to the physics world: enabling registers it with the current world,
 * if any, and disabling or destroying it unregisters it from the world held in its proxy.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Reflection.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MeshShapeData.h"
#include "engine/physics/PhysicsWorld.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Collider, Component) { ZELVO_FIELDS(isTrigger, material); }

Collider::Collider() = default;

Collider::~Collider() {
    if (proxy_ && proxy_->world) proxy_->world->Unregister(this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!proxy_) return nullptr;
    PhysicsWorld* w = proxy_->world;
    // Builds pending attachment changes first so the body returned is current; proxy_ is therefore
    // read afresh afterwards.
    if (w->attachDirty_ || proxy_->attachDirty) w->BuildPending();
    return proxy_ ? proxy_->body : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider::OnDisable() {
    if (proxy_ && proxy_->world) proxy_->world->Unregister(this, true);
}

void Collider::OnFieldWritten() {
    // Not yet in a world: registering looks at everything anyway.
    if (proxy_ && proxy_->world) proxy_->world->ToCheck(this);
}

// The empty result has a null shape, meaning no valid shape.
Collider::ShapeResult Collider::BuildShape(PhysicsWorld&, const ShapeRequest&) { return {}; }

}  // namespace zelvo::engine
