#pragma once
// Triangle data shared between colliders of one physics world: every collider that names
// the same mesh at the same scale uses one MeshShapeData (and one tree).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/MeshShapeData.h"

namespace zelvo::engine {

class MeshShapeCache {
public:
    // A closed box of half extents `half` around the origin.
    std::shared_ptr<MeshShapeData> Box(const Vec3& half);
    // The named mesh (MeshSource) scaled by `scale`; null with `error` set.
    std::shared_ptr<MeshShapeData> Named(const std::string& description, const Vec3& scale,
                                         std::string& error);
    // Triangles given by code, scaled; not shared. Null with `error` set.
    static std::shared_ptr<MeshShapeData> FromTriangles(const std::vector<Vec3>& vertices,
                                                        const std::vector<std::uint32_t>& indices,
                                                        const Vec3& scale, std::string& error);

private:
    void Remember(const std::string& key, const std::shared_ptr<MeshShapeData>& data);
    static std::string Key(const std::string& description, const Vec3& scale);
    std::unordered_map<std::string, std::weak_ptr<MeshShapeData>> entries_;
};

}  // namespace zelvo::engine
