/*
 * Supplies the collision shape of a mesh collider, from triangles set by code or else from the
 * named mesh. Setting or clearing triangles raises a revision and reports a field write;
 * ShapeOutdated then sees that the revision differs from the one BuildShape recorded. BuildShape
 * ends in either a shared triangle mesh or a convex hull.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/MeshShapeData.h"
#include "engine/physics/PhysicsWorld.h"

namespace zelvo::engine {

ZELVO_COMPONENT(MeshCollider, Collider) { ZELVO_FIELDS(mesh, convex); }

void MeshCollider::SetMeshProvider(MeshSource::Provider provider) {
    MeshSource::SetProvider(std::move(provider));
}

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    hasTriangles_ = true;
    ++revision_;
    OnFieldWritten();
}

void MeshCollider::ClearTriangles() {
    vertices_.clear();
    indices_.clear();
    hasTriangles_ = false;
    ++revision_;
    OnFieldWritten();
}

bool MeshCollider::ShapeOutdated() const {
    if (builtRevision_ != revision_ || builtConvex_ != convex) return true;
    // With triangles from code the mesh name is not used, so a change to it needs no rebuild.
    if (hasTriangles_) return false;
    const std::string& m = mesh;
    return m.size() != builtMesh_.size() || std::memcmp(m.data(), builtMesh_.data(), m.size()) != 0;
}

Collider::ShapeResult MeshCollider::BuildShape(PhysicsWorld& world, const ShapeRequest& request) {
    // Recorded before anything can fail, so a bad mesh does not count as outdated until something
    // changes.
    builtRevision_ = revision_;
    builtConvex_ = convex;
    builtMesh_ = mesh;
    ShapeResult out;
    std::string error;
    out.mesh = hasTriangles_
                   ? MeshShapeCache::FromTriangles(vertices_, indices_, request.scale, error)
                   : world.meshCache().Named(mesh, request.scale, error);
    if (!out.mesh) {
        spdlog::error("MeshCollider on {}: {}; the collider takes no part in physics",
                      gameObject()->Path(), error);
        return out;
    }
    const Vec3 extent = out.mesh->boundsMax - out.mesh->boundsMin;
    // Volume of the bounding box, not of the mesh. Each side counts as at least 0.001, so a flat 4
    // by 4 plane gets 0.016 instead of zero.
    out.volume = std::max(extent.x, 1e-3f) * std::max(extent.y, 1e-3f) * std::max(extent.z, 1e-3f);
    out.innerRadius = 0.5f * std::min({extent.x, extent.y, extent.z});
    if (request.triangleMesh && !convex) {
        out.shape = out.mesh->NewInstanceShape();
    } else {
        out.shape = out.mesh->NewHullShape();
        // The hull holds its own copy of the points, so the triangles can go; an instance shape
        // still points into them and must keep out.mesh.
        out.mesh.reset();
    }
    return out;
}

}  // namespace zelvo::engine
