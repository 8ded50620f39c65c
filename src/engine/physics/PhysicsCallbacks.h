#pragma once
// The physics module's hooks into Bullet: the contact callback (edge corrections on
// triangle meshes, combined surface materials) and the broadphase filter (layers, bodies,
// triggers). Internal to the physics folder.
#include <memory>

class btManifoldPoint;
struct btCollisionObjectWrapper;
struct btOverlapFilterCallback;

namespace zelvo::engine {

class PhysicsWorld;

// Bullet's gContactAddedCallback.
bool ContactAddedCallback(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0,
                          int index0, const btCollisionObjectWrapper* w1, int part1, int index1);
// Pairs pass when the world's layer matrix and body rules let them touch.
std::unique_ptr<btOverlapFilterCallback> MakeLayerFilter(const PhysicsWorld& world);

}  // namespace zelvo::engine
