#pragma once
// Where MeshCollider gets the triangles of a named mesh ("box:x=2,y=1,z=4"): a provider
// that another part of the engine plugs in (the renderer's procedural meshes), and a
// built-in fallback for the simplest kinds so that physics works on its own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace zelvo::engine {

class MeshSource {
public:
    using Provider = std::function<bool(const std::string& description, std::vector<Vec3>& vertices,
                                        std::vector<std::uint32_t>& indices)>;
    static void SetProvider(Provider provider);
    // The triangles of `description` in the mesh's local space, from the provider or else the
    // built-in kinds "box" (x, y, z) and "plane" (x, z, subdivisions; facing +Y). False with
    // `error` set when neither knows the description.
    static bool Resolve(const std::string& description, std::vector<Vec3>& vertices,
                        std::vector<std::uint32_t>& indices, std::string& error);
    // Checks index ranges and counts; false with `error` set.
    static bool Validate(const std::vector<Vec3>& vertices,
                         const std::vector<std::uint32_t>& indices, std::string& error);

    // The built-in kinds alone.
    static bool BuiltIn(const std::string& description, std::vector<Vec3>& vertices,
                        std::vector<std::uint32_t>& indices, std::string& error);

private:
    static Provider& provider();
};

}  // namespace zelvo::engine
