/*
 * Cuts a mesh's triangles down to the part a blob shadow can touch and appends them as world-space
 * vertices. Append rejects triangles in order of cost: first by a box test in mesh space, then by
 * facing once transformed, and last by clipping and height. ClipAgainst trims one side of the
 * square per call, and Push writes the surviving corners as six floats in the layout kShadowVertex
 * reads. The output vector is only added to, so several receivers can share one.
 */
#include "engine/render/ShadowDecal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "engine/render/Mesh.h"

namespace zelvo::engine {
namespace {

struct DecalVertex {
    Vec3 p, n;
};

// A triangle clipped by four planes has at most seven corners.
using Polygon = std::array<DecalVertex, 8>;

// Keeps the part of `in` (count `n`) where sign * (p[axis] - limit) <= 0.
int ClipAgainst(const Polygon& in, int n, int axis, float limit, float sign, Polygon& out) {
    // Walks the edges a to b, with distances that are negative inside and positive outside. `in`
    // and `out` must be different arrays, since corners are still being read while results are
    // written. The outline stays in order, and 0 comes back when nothing is left.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const DecalVertex& a = in[static_cast<std::size_t>(i)];
        const DecalVertex& b = in[static_cast<std::size_t>((i + 1) % n)];
        const float da = sign * (a.p[axis] - limit);
        const float db = sign * (b.p[axis] - limit);
        if (da <= 0.0f) out[static_cast<std::size_t>(m++)] = a;
        // Only a true crossing adds a corner, so one lying exactly on the limit is kept once by
        // the test above and not repeated. With limit 2 and sign -1, an edge from 1 to 5 has da =
        // 1 and db = -3, so t = 0.25 and the new corner is at 2.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
            const float t = da / (da - db);
            out[static_cast<std::size_t>(m++)] = {a.p + (b.p - a.p) * t, a.n + (b.n - a.n) * t};
        }
    }
    return m;
}

void Push(std::vector<float>& out, const DecalVertex& v) {
    out.insert(out.end(), {v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z});
}

}  // namespace

int ShadowDecal::Append(const Mesh& mesh, const glm::mat4& model, bool doubleSided,
                        const Vec3& centre, float radius, float far, std::vector<float>& out) {
    const Vec3 lo(centre.x - radius, centre.y - far, centre.z - radius);
    const Vec3 hi(centre.x + radius, centre.y + kAbove, centre.z + radius);
    // The world box in the mesh's own space (its bounding box there), so most triangles are
    // turned away before any transform.
    const glm::mat4 toLocal = glm::inverse(model);
    // All eight corners are needed, because under a rotated model any of them can be the extreme
    // on a local axis. `model` must be invertible.
    Vec3 localLo(std::numeric_limits<float>::max()), localHi(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vec3 p = Vec3(toLocal * glm::vec4(corner, 1.0f));
        localLo = glm::min(localLo, p);
        localHi = glm::max(localHi, p);
    }
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const bool hasNormals = mesh.normals.size() == mesh.positions.size();
    int appended = 0;
    Polygon a{}, b{};
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1],
                            i2 = mesh.indices[t + 2];
        const Vec3& p0 = mesh.positions[i0];
        const Vec3& p1 = mesh.positions[i1];
        const Vec3& p2 = mesh.positions[i2];
        const Vec3 tlo = glm::min(p0, glm::min(p1, p2)), thi = glm::max(p0, glm::max(p1, p2));
        // This test may let through triangles that miss the shadow, but rejects none that touch
        // it; the clipping below decides exactly.
        if (thi.x < localLo.x || tlo.x > localHi.x || thi.y < localLo.y || tlo.y > localHi.y ||
            thi.z < localLo.z || tlo.z > localHi.z)
            continue;
        DecalVertex v[3] = {{Vec3(model * glm::vec4(p0, 1.0f)), {}},
                            {Vec3(model * glm::vec4(p1, 1.0f)), {}},
                            {Vec3(model * glm::vec4(p2, 1.0f)), {}}};
        const Vec3 face = glm::cross(v[1].p - v[0].p, v[2].p - v[0].p);
        const float faceLength = glm::length(face);
        if (faceLength <= 1e-12f) continue;
        bool flip = false;
        // Up or down is judged from the winding in world space, not from the stored normals.
        if (face.y < 0.0f) {
            if (!doubleSided) continue;
            flip = true;
        }
        // The shader fades the shadow by the interpolated normal, so a steep triangle whose
        // corners still face up (a rounded edge) keeps its part.
        const std::uint32_t idx[3] = {i0, i1, i2};
        bool facesUp = false;
        for (int k = 0; k < 3; ++k) {
            Vec3 n = hasNormals ? normalMatrix * mesh.normals[idx[k]] : face;
            if (flip) n = -n;
            const float length = glm::length(n);
            // Comparing with kMinFacing * length avoids a division and copes with any length: (3,
            // 1, 0) is about 3.16 long, and 1 is above 0.63, so it counts as facing up. One such
            // corner is enough to keep the triangle.
            if (length > 0.0f && n.y >= kMinFacing * length) facesUp = true;
            v[k].n = n;
        }
        if (!facesUp) continue;
        if (flip) std::swap(v[1], v[2]);  // wound so the upper side is the front
        a[0] = v[0];
        a[1] = v[1];
        a[2] = v[2];
        // The buffers swap roles on each pass, and the fourth one leaves the result in `a`, which
        // the code below reads.
        int n = ClipAgainst(a, 3, 0, lo.x, -1.0f, b);
        n = ClipAgainst(b, n, 0, hi.x, 1.0f, a);
        n = ClipAgainst(a, n, 2, lo.z, -1.0f, b);
        n = ClipAgainst(b, n, 2, hi.z, 1.0f, a);
        if (n < 3) continue;
        float top = a[0].p.y, bottom = a[0].p.y;
        for (int k = 1; k < n; ++k) {
            top = std::max(top, a[static_cast<std::size_t>(k)].p.y);
            bottom = std::min(bottom, a[static_cast<std::size_t>(k)].p.y);
        }
        // Height only rejects whole pieces. One that crosses a limit stays uncut, and
        // kShadowFragment discards its pixels outside the range.
        if (bottom > hi.y || top < lo.y) continue;
        // Clipping a triangle leaves a convex outline, so a fan from its first corner covers it: 5
        // corners give 3 triangles.
        for (int k = 1; k + 1 < n; ++k) {
            Push(out, a[0]);
            Push(out, a[static_cast<std::size_t>(k)]);
            Push(out, a[static_cast<std::size_t>(k + 1)]);
            ++appended;
        }
    }
    return appended;
}

}  // namespace zelvo::engine
