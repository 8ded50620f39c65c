/*
 * Turns mesh descriptions, boxes and raw triangles into scaled MeshShapeData and lets equal
 * requests share one result. Box and Named look up a key made of description and scale, and on a
 * miss build through FromTriangles and store the result with Remember. The map holds weak
 * pointers, so the data lives only as long as someone outside the cache uses it.
 */
#include "engine/physics/MeshShapeCache.h"

#include <cstring>

#include "engine/physics/MeshSource.h"

namespace zelvo::engine {

std::string MeshShapeCache::Key(const std::string& description, const Vec3& scale) {
    std::string key = description;
    key.push_back('\0');
    char bytes[sizeof(float) * 3];
    std::memcpy(bytes, &scale.x, sizeof(float));
    std::memcpy(bytes + sizeof(float), &scale.y, sizeof(float));
    std::memcpy(bytes + 2 * sizeof(float), &scale.z, sizeof(float));
    key.append(bytes, sizeof(bytes));
    return key;
}

void MeshShapeCache::Remember(const std::string& key, const std::shared_ptr<MeshShapeData>& data) {
    // 256 is the size at which expired entries are swept out, not a limit: entries still in use
    // stay and the map can grow past it.
    if (entries_.size() >= 256) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            it = it->second.expired() ? entries_.erase(it) : std::next(it);
        }
    }
    entries_[key] = data;
}

std::shared_ptr<MeshShapeData> MeshShapeCache::FromTriangles(
    const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices, const Vec3& scale,
    std::string& error) {
    if (!MeshSource::Validate(vertices, indices, error)) return nullptr;
    std::vector<Vec3> scaled;
    scaled.reserve(vertices.size());
    for (const Vec3& v : vertices) scaled.push_back(v * scale);
    return std::make_shared<MeshShapeData>(std::move(scaled), indices);
}

std::shared_ptr<MeshShapeData> MeshShapeCache::Box(const Vec3& half) {
    // The leading \x01 keeps these keys apart from Named("box"), where the vector is a scale: (1,
    // 1, 1) means a cube of side 2 here but of side 1 there. The literal is split because b is a
    // hex digit and would join the escape.
    const std::string key =
        Key("\x01"
            "box",
            half);
    if (auto it = entries_.find(key); it != entries_.end()) {
        // An entry can outlive its data; when lock() gives null, the mesh is built again and the
        // entry overwritten.
        if (auto data = it->second.lock()) return data;
    }
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::string error;
    // The built-in box is a unit cube; scaling it by the full size gives the box.
    MeshSource::BuiltIn("box", vertices, indices, error);
    auto data = FromTriangles(vertices, indices, half * 2.0f, error);
    Remember(key, data);
    return data;
}

std::shared_ptr<MeshShapeData> MeshShapeCache::Named(const std::string& description,
                                                     const Vec3& scale, std::string& error) {
    const std::string key = Key(description, scale);
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (auto data = it->second.lock()) return data;
    }
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    if (!MeshSource::Resolve(description, vertices, indices, error)) return nullptr;
    auto data = FromTriangles(vertices, indices, scale, error);
    if (data) Remember(key, data);
    return data;
}

}  // namespace zelvo::engine
