/*
 * Produces vertex and index lists from a mesh description and checks them before they reach
 * Bullet. Resolve asks the plugged-in provider first and falls back to BuiltIn, which parses the
 * description, generates a box or a plane and rejects parameters it did not use. Both paths end in
 * Validate, on which MeshShapeData relies for its index ranges. The provider is one process-wide
 * setting.
 */
#include "engine/physics/MeshSource.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/Description.h"

namespace zelvo::engine {

namespace {

// "kind:key=value,key=value" into the kind and numeric parameters.
bool ParseDescription(const std::string& description, std::string& kind,
                      std::map<std::string, float>& params, std::string& error) {
    std::vector<Description::Item> items;
    Description::Split(description, kind, items);
    for (const Description::Item& item : items) {
        if (!item.hasValue || item.key.empty()) {
            error = "mesh \"" + description + "\": parameter \"" + item.key + "\" is not key=value";
            return false;
        }
        float v = 0.0f;
        if (!Description::Number(item.value, v)) {
            error = "mesh \"" + description + "\": \"" + item.value + "\" is not a number";
            return false;
        }
        // A repeated key overwrites the earlier value, so the last one wins.
        params[item.key] = v;
    }
    return true;
}

// Takes the parameter out of the map as it reads it. What is left once a kind has read its
// parameters is therefore unknown to that kind, which BuiltIn reports as an error.
float Param(std::map<std::string, float>& params, const char* key, float fallback) {
    auto it = params.find(key);
    if (it == params.end()) return fallback;
    const float v = it->second;
    params.erase(it);
    return v;
}

}  // namespace

MeshSource::Provider& MeshSource::provider() {
    // Created on first use, so a provider can be set even during static initialization of another
    // source file.
    static Provider p;
    return p;
}

void MeshSource::SetProvider(Provider p) { provider() = std::move(p); }

bool MeshSource::Validate(const std::vector<Vec3>& vertices,
                          const std::vector<std::uint32_t>& indices, std::string& error) {
    // The empty case needs its own test, since 0 is a multiple of 3.
    if (indices.empty() || indices.size() % 3 != 0) {
        error =
            std::to_string(indices.size()) + " triangle indices; expected a non-zero multiple of 3";
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // The vertices may be empty here: the first index then fails this test, as indices is
        // known not to be empty.
        if (indices[i] >= vertices.size()) {
            error = "index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                    " but there are only " + std::to_string(vertices.size()) + " vertices";
            return false;
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "vertex " + std::to_string(i) + " is not a finite point";
            return false;
        }
    }
    return true;
}

bool MeshSource::Resolve(const std::string& description, std::vector<Vec3>& vertices,
                         std::vector<std::uint32_t>& indices, std::string& error) {
    vertices.clear();
    indices.clear();
    if (description.empty()) {
        error = "no mesh is set";
        return false;
    }
    if (const Provider& p = provider(); p && p(description, vertices, indices)) {
        // A provider that accepts the description has the last word: if its triangles are invalid,
        // Resolve fails and does not try the built-in kinds.
        return Validate(vertices, indices, error);
    }
    // A provider that declined may have left partial output, and BuiltIn appends with indices
    // counted from 0.
    vertices.clear();
    indices.clear();
    return BuiltIn(description, vertices, indices, error);
}

// Appends without clearing first, so both vectors must come in empty or the new indices would
// refer to the wrong vertices.
bool MeshSource::BuiltIn(const std::string& description, std::vector<Vec3>& vertices,
                         std::vector<std::uint32_t>& indices, std::string& error) {
    std::string kind;
    std::map<std::string, float> params;
    if (!ParseDescription(description, kind, params, error)) return false;
    if (kind == "box") {
        const Vec3 h =
            Vec3(Param(params, "x", 1), Param(params, "y", 1), Param(params, "z", 1)) * 0.5f;
        // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary
        // 101) is (+x, -y, +z); the face table below relies on this numbering.
        for (int i = 0; i < 8; ++i)
            vertices.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
        // Each face as two triangles wound so that cross(b - a, c - a) points outwards.
        const std::uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& f : faces) {
            // Splits the quad along its f[0]-f[2] diagonal. The first face gives 0, 2, 3 and 0, 3,
            // 1, both facing -Z.
            indices.insert(indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
        }
    } else if (kind == "plane") {
        const float x = Param(params, "x", 10);
        const float z = Param(params, "z", 10);
        const float sub = Param(params, "subdivisions", 1);
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // rejected too. It must come before the conversion to int, which is undefined for values
        // out of range.
        if (!(sub >= 1 && sub <= 256)) {
            error = "mesh \"" + description + "\": subdivisions must be between 1 and 256";
            return false;
        }
        // Fractions are dropped: 2.7 gives 2 cells a side, so 3 * 3 = 9 vertices and 8 triangles.
        const int n = static_cast<int>(sub);
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i)
                vertices.push_back({x * (static_cast<float>(i) / static_cast<float>(n) - 0.5f),
                                    0.0f,
                                    z * (static_cast<float>(j) / static_cast<float>(n) - 0.5f)});
        }
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                // A row holds n + 1 vertices, one more than its cells. With n = 2, the cell at j =
                // 1, i = 0 has a = 3, b = 4, c = 6 and d = 7.
                const auto a = static_cast<std::uint32_t>(j * (n + 1) + i);
                const std::uint32_t b = a + 1;
                const auto c = static_cast<std::uint32_t>(a + n + 1);
                const std::uint32_t d = c + 1;
                // Facing +Y: cross(c - a, d - a) = +Y for a at (-,-), c at (-,+), d at (+,+).
                indices.insert(indices.end(), {a, c, d, a, d, b});
            }
        }
    } else {
        error = "unknown mesh \"" + description + "\"";
        return false;
    }
    // Catches misspelt keys: "box:x=2,w=3" leaves w in the map and fails. The geometry is already
    // generated by now, so it is cleared again.
    if (!params.empty()) {
        error = "mesh \"" + description + "\": unknown parameter \"" + params.begin()->first + "\"";
        vertices.clear();
        indices.clear();
        return false;
    }
    // The indices are right by construction; this catches sizes that made a vertex non-finite.
    return Validate(vertices, indices, error);
}

}  // namespace zelvo::engine
