#pragma once
// A collider made of triangles: a concave triangle mesh on static and kinematic course
// pieces, the convex hull of the vertices on dynamic bodies, on triggers and when `convex`
// is set. The triangles come from code (SetTriangles) or from the named mesh in `mesh`
// (see MeshSource; the renderer's procedural meshes plug in with SetMeshProvider).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshSource.h"

namespace zelvo::engine {

class MeshCollider : public Collider {
public:
    // A mesh description such as "plane:x=4,z=4"; unused once SetTriangles ran.
    Reported<std::string> mesh{*this};
    Reported<bool> convex{*this, false};

    // Triangles in the object's local space, three indices per triangle (front faces wound
    // so that cross(b - a, c - a) points out). Replaces `mesh` as the source.
    void SetTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    void ClearTriangles();
    bool hasTriangles() const { return hasTriangles_; }

    static void SetMeshProvider(MeshSource::Provider provider);

protected:
    ShapeResult BuildShape(PhysicsWorld& world, const ShapeRequest& request) override;
    bool ShapeOutdated() const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    bool hasTriangles_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t builtRevision_ = ~0ull;
    std::string builtMesh_;
    bool builtConvex_ = false;
};

}  // namespace zelvo::engine
