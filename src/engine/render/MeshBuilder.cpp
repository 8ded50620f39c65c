/*
 * Generates triangle meshes for basic solids, a curve with optional rails and flat surfaces from a
 * few dimensions. Each shape adds vertices with their final normals and uvs, then joins them by
 * hand or through the helpers below. Shapes other than Box and Quad leave the triangle direction
 * to OrientToNormals, which relies on those normals, and RecalculateBounds comes last, once the
 * positions are complete. Vertices are duplicated where normals or uvs differ, which gives hard
 * edges and unbroken texture seams.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace zelvo::engine {
namespace {

constexpr float kTau = 2.0f * math::kPi;

// A flat rectangle facing `n`; `up` must be perpendicular to `n`.
void AddFace(Mesh& m, const Vec3& center, const Vec3& n, const Vec3& up, float halfW, float halfH) {
    // With n = (0, 0, -1) and up = (0, 1, 0), right is (1, 0, 0). The order bottom left, top left,
    // top right makes cross(b - a, c - a) point along n. Both vectors must have length 1, or the
    // face changes size.
    const Vec3 right = glm::cross(n, up);
    const Vec3 r = right * halfW;
    const Vec3 u = up * halfH;
    const auto bl = m.AddVertex(center - r - u, n, {0, 0});
    const auto tl = m.AddVertex(center - r + u, n, {0, 1});
    const auto tr = m.AddVertex(center + r + u, n, {1, 1});
    const auto br = m.AddVertex(center + r - u, n, {1, 0});
    m.AddQuad(bl, tl, tr, br);
}

// Joins a grid of (cols + 1) x (rows + 1) vertices starting at `base` into quads.
void AddGrid(Mesh& m, std::uint32_t base, int cols, int rows) {
    // Vertices lie row by row, cols + 1 to a row. With base 0 and cols = 2 the stride is 3, and
    // cell j = 0, i = 1 becomes the quad 1, 4, 5, 2. Its facing depends on how the caller laid out
    // the rows.
    const auto stride = static_cast<std::uint32_t>(cols + 1);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(j) * stride + i;
            m.AddQuad(a, a + stride, a + stride + 1, a + 1);
        }
    }
}

// One point of an extrusion profile: position and normal in the (right, up) plane, and u.
struct ProfilePoint {
    float x, y, nx, ny, u;
};
struct PathFrame {
    Vec3 position, right, up;
    float v;
};

// Sweeps each strip (an open polyline of the profile) along the path frames.
void Extrude(Mesh& m, const std::vector<std::vector<ProfilePoint>>& strips,
             const std::vector<PathFrame>& path) {
    for (const auto& strip : strips) {
        // Each strip gets its own vertices, so two strips meeting at a corner keep separate
        // normals and the edge stays sharp. Path frames are the grid rows and strip points the
        // columns, matching the loop order below.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (const PathFrame& f : path) {
            for (const ProfilePoint& p : strip) {
                m.AddVertex(f.position + f.right * p.x + f.up * p.y,
                            glm::normalize(f.right * p.nx + f.up * p.ny), {p.u, f.v});
            }
        }
        AddGrid(m, base, static_cast<int>(strip.size()) - 1, static_cast<int>(path.size()) - 1);
    }
}

// A flat polygon (convex, in profile coordinates) placed at a path frame, facing `n`.
void AddCap(Mesh& m, const std::vector<Vec2>& polygon, const PathFrame& f, const Vec3& n) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec2& p : polygon) {
        m.AddVertex(f.position + f.right * p.x + f.up * p.y, n, {p.x, p.y});
    }
    // A fan round the first point: four points give 0-1-2 and 0-2-3. Testing i + 1 < size avoids
    // an unsigned wrap on an empty polygon.
    for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i)
        m.AddTriangle(base, base + i, base + i + 1);
}

// A face of a strip profile: two points with the same normal.
std::vector<ProfilePoint> Edge(float x0, float y0, float x1, float y1, float nx, float ny) {
    return {{x0, y0, nx, ny, 0.0f}, {x1, y1, nx, ny, 1.0f}};
}

}  // namespace

// Compares each triangle's geometric normal with the sum of its vertex normals and swaps two
// indices if they disagree. For a = (0, 0, 0), b = (1, 0, 0), c = (0, 0, 1) and normals of (0, 1,
// 0), the cross product is (0, -1, 0) and the dot product -3, so b and c swap. A zero-area
// triangle gives 0 and is left alone.
void MeshBuilder::OrientToNormals(Mesh& mesh) {
    auto& idx = mesh.indices;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vec3& a = mesh.positions[idx[t]];
        const Vec3& b = mesh.positions[idx[t + 1]];
        const Vec3& c = mesh.positions[idx[t + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        const Vec3 n = mesh.normals[idx[t]] + mesh.normals[idx[t + 1]] + mesh.normals[idx[t + 2]];
        if (glm::dot(face, n) < 0.0f) std::swap(idx[t + 1], idx[t + 2]);
    }
}

Mesh MeshBuilder::Box(const Vec3& size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    // For the X faces, right comes out along Z, so the half width is h.z. Each face has four
    // vertices of its own, 24 in all, which keeps the shading flat.
    AddFace(m, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
    AddFace(m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
    AddFace(m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
    AddFace(m, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
    AddFace(m, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
    AddFace(m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::RoundedBox(const Vec3& size, float radius, int segments) {
    const Vec3 h = size * 0.5f;
    // Stopping at the smallest half extent keeps inner from going negative, so the clamp below has
    // ordered limits: size (2, 2, 0.4) cuts a radius of 0.5 to 0.2.
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(1, segments);
    // Grid coordinates along one face axis: fine steps across the rounded bands, one
    // plain span in between.
    auto coords = [&](float half) {
        std::vector<float> c;
        for (int k = 0; k <= segments; ++k) c.push_back(-half + r * k / segments);
        // With half = 1, r = 0.25 and two segments the list is -1, -0.875, -0.75, 0.75, 0.875, 1.
        // When r equals half the bands meet at 0, and the test drops the second 0.
        for (int k = 0; k <= segments; ++k) {
            const float v = half - r + r * k / segments;
            if (v > c.back() + 1e-6f) c.push_back(v);
        }
        return c;
    };
    const Vec3 inner = h - Vec3(r);
    Mesh m;
    struct Face {
        Vec3 n, up;
    };
    const Face faces[] = {{{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                          {{0, 0, 1}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
                          {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        const Vec3 right = glm::cross(f.n, f.up);
        const float hn = glm::dot(glm::abs(f.n), h);
        const float hr = glm::dot(glm::abs(right), h);
        const float hu = glm::dot(glm::abs(f.up), h);
        const std::vector<float> cu = coords(hr);
        const std::vector<float> cv = coords(hu);
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (float b : cv) {
            for (float a : cu) {
                // q lies on the sharp box; clamping it to the inner box and stepping r back out
                // along the difference rounds it. With h = 1 and r = 0.25, the face centre (1, 0,
                // 0) stays put, while the corner (1, 1, 1) starts from 0.75 on each axis and lands
                // near 0.894. Neighbouring faces get matching points and normals along their
                // common edge, so the shading stays smooth.
                const Vec3 q = f.n * hn + right * a + f.up * b;
                const Vec3 core = glm::clamp(q, -inner, inner);
                const Vec3 d = q - core;
                const float len = glm::length(d);
                // A radius near 0 leaves no difference to normalize, so the face normal is used.
                const Vec3 n = len > 1e-6f ? d / len : f.n;
                m.AddVertex(core + n * r, n, {(a + hr) / (2 * hr), (b + hu) / (2 * hu)});
            }
        }
        AddGrid(m, base, static_cast<int>(cu.size()) - 1, static_cast<int>(cv.size()) - 1);
    }
    OrientToNormals(m);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Mesh m;
    for (int j = 0; j <= rings; ++j) {
        const float theta = math::kPi * j / rings;  // from the top
        // The last column repeats the first position with u = 1 instead of 0; sharing vertices
        // would squeeze the whole texture backwards into the last column.
        for (int i = 0; i <= segments; ++i) {
            const float phi = kTau * i / segments;
            const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                         std::sin(theta) * std::sin(phi)};
            m.AddVertex(n * radius, n,
                        {static_cast<float>(i) / segments, 1.0f - static_cast<float>(j) / rings});
        }
    }
    AddGrid(m, 0, segments, rings);
    // Drop the degenerate triangles at the poles.
    std::vector<std::uint32_t> kept;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3& a = m.positions[m.indices[t]];
        const Vec3& b = m.positions[m.indices[t + 1]];
        const Vec3& c = m.positions[m.indices[t + 2]];
        // The top row's vertices coincide, so one triangle of each quad there has no area. The
        // cross product grows with the radius squared, and scaling the limit the same way treats
        // small and large spheres alike.
        if (glm::length(glm::cross(b - a, c - a)) < 1e-9f * radius * radius) continue;
        kept.insert(kept.end(), m.indices.begin() + t, m.indices.begin() + t + 3);
    }
    m.indices = std::move(kept);
    OrientToNormals(m);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float hh = height * 0.5f;
    Mesh m;
    for (int j = 0; j <= 1; ++j) {
        for (int i = 0; i <= segments; ++i) {
            const float phi = kTau * i / segments;
            const Vec3 n{std::cos(phi), 0, std::sin(phi)};
            m.AddVertex(n * radius + Vec3(0, j ? hh : -hh, 0), n,
                        {static_cast<float>(i) / segments, static_cast<float>(j)});
        }
    }
    AddGrid(m, 0, segments, 1);
    // The caps repeat the rim positions with straight up or down normals, so the rim stays a hard
    // edge. Their uv maps -radius..radius to 0..1: with radius 2, x = 1 gives 0.75. The radius is
    // a divisor and must not be 0.
    for (int side = -1; side <= 1; side += 2) {
        const Vec3 n{0, static_cast<float>(side), 0};
        const auto c = m.AddVertex({0, side * hh, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const float p0 = kTau * i / segments, p1 = kTau * (i + 1) / segments;
            const Vec3 a{std::cos(p0) * radius, side * hh, std::sin(p0) * radius};
            const Vec3 b{std::cos(p1) * radius, side * hh, std::sin(p1) * radius};
            const auto ia =
                m.AddVertex(a, n, {0.5f + a.x / (2 * radius), 0.5f + a.z / (2 * radius)});
            const auto ib =
                m.AddVertex(b, n, {0.5f + b.x / (2 * radius), 0.5f + b.z / (2 * radius)});
            m.AddTriangle(c, ia, ib);
        }
    }
    OrientToNormals(m);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float hh = height * 0.5f;
    // The side normal leans up by the slope; each facet gets its own point vertex so the
    // shading stays smooth round the side without a seam at the tip.
    const float slope = radius / height;
    Mesh m;
    for (int i = 0; i < segments; ++i) {
        const float p0 = kTau * i / segments, p1 = kTau * (i + 1) / segments;
        const float pm = 0.5f * (p0 + p1);
        // The side runs (-radius, height) from base to tip, and (1, radius / height) is
        // perpendicular to it: for radius 1 and height 2, -1 * 1 + 2 * 0.5 = 0. The height must
        // not be 0.
        auto normal = [slope](float phi) {
            return glm::normalize(Vec3(std::cos(phi), slope, std::sin(phi)));
        };
        const float u0 = static_cast<float>(i) / segments;
        const float u1 = static_cast<float>(i + 1) / segments;
        const auto a =
            m.AddVertex({std::cos(p0) * radius, -hh, std::sin(p0) * radius}, normal(p0), {u0, 0});
        const auto b =
            m.AddVertex({std::cos(p1) * radius, -hh, std::sin(p1) * radius}, normal(p1), {u1, 0});
        const auto tip = m.AddVertex({0, hh, 0}, normal(pm), {0.5f * (u0 + u1), 1});
        m.AddTriangle(a, tip, b);
    }
    const Vec3 down{0, -1, 0};
    const auto c = m.AddVertex({0, -hh, 0}, down, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        const float p0 = kTau * i / segments, p1 = kTau * (i + 1) / segments;
        const Vec3 a{std::cos(p0) * radius, -hh, std::sin(p0) * radius};
        const Vec3 b{std::cos(p1) * radius, -hh, std::sin(p1) * radius};
        const auto ia =
            m.AddVertex(a, down, {0.5f + a.x / (2 * radius), 0.5f + a.z / (2 * radius)});
        const auto ib =
            m.AddVertex(b, down, {0.5f + b.x / (2 * radius), 0.5f + b.z / (2 * radius)});
        m.AddTriangle(c, ia, ib);
    }
    OrientToNormals(m);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Tube(float radius, float thickness, float length, int segments,
                       float arcDegrees) {
    segments = std::max(3, segments);
    const float arc = std::clamp(arcDegrees, 1.0f, 360.0f) * math::kDeg2Rad;
    // The two ends of a full circle meet, so a closed tube needs no walls along its edges.
    const bool closed = arcDegrees >= 360.0f;
    const float outer = radius + thickness;
    const float hl = length * 0.5f;
    // Angle measured from the bottom (-Y), so a partial arc opens upwards.
    auto dir = [](float phi) { return Vec2{std::sin(phi), -std::cos(phi)}; };
    std::vector<ProfilePoint> innerStrip, outerStrip;
    for (int i = 0; i <= segments; ++i) {
        // Runs both ways from the bottom: an arc of 180 degrees goes from -90, at (-1, 0), to 90,
        // at (1, 0), leaving the top half open.
        const float phi = -arc * 0.5f + arc * i / segments;
        const Vec2 d = dir(phi);
        const float u = static_cast<float>(i) / segments;
        innerStrip.push_back({d.x * radius, d.y * radius, -d.x, -d.y, u});
        outerStrip.push_back({d.x * outer, d.y * outer, d.x, d.y, u});
    }
    std::vector<std::vector<ProfilePoint>> strips{innerStrip, outerStrip};
    if (!closed) {
        for (float phi : {-arc * 0.5f, arc * 0.5f}) {
            const Vec2 d = dir(phi);
            const float sgn = phi < 0 ? -1.0f : 1.0f;
            // The direction of growing phi, flipped at the negative end so that both edge walls
            // face away from the arc. For a half tube both normals are (0, 1), straight up.
            const Vec2 tangent{std::cos(phi) * sgn, std::sin(phi) * sgn};
            strips.push_back({{d.x * radius, d.y * radius, tangent.x, tangent.y, 0},
                              {d.x * outer, d.y * outer, tangent.x, tangent.y, 1}});
        }
    }
    // v runs in units of the inner arc length, so a square texture stays square.
    const float vScale = 1.0f / std::max(1e-4f, radius * arc);
    std::vector<PathFrame> path{{{0, 0, -hl}, {1, 0, 0}, {0, 1, 0}, 0.0f},
                                {{0, 0, hl}, {1, 0, 0}, {0, 1, 0}, length * vScale}};
    Mesh m;
    Extrude(m, strips, path);
    // End rings.
    for (int side = -1; side <= 1; side += 2) {
        const Vec3 n{0, 0, static_cast<float>(side)};
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (int i = 0; i <= segments; ++i) {
            const float phi = -arc * 0.5f + arc * i / segments;
            const Vec2 d = dir(phi);
            const float u = static_cast<float>(i) / segments;
            m.AddVertex({d.x * radius, d.y * radius, side * hl}, n, {u, 0});
            m.AddVertex({d.x * outer, d.y * outer, side * hl}, n, {u, 1});
        }
        for (int i = 0; i < segments; ++i) {
            // Inner and outer vertices alternate, two per step, so the first cell is 0, 1, 3, 2 to
            // go round its border; 0, 1, 2, 3 would cross itself.
            const auto a = base + static_cast<std::uint32_t>(i) * 2;
            m.AddQuad(a, a + 1, a + 3, a + 2);
        }
    }
    OrientToNormals(m);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Ramp(const Vec3& size) {
    const Vec3 h = size * 0.5f;
    Mesh m;
    AddFace(m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
    AddFace(m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
    // The slope.
    const Vec3 slopeN = glm::normalize(Vec3{0, size.z, -size.y});
    const auto a = m.AddVertex({-h.x, -h.y, -h.z}, slopeN, {0, 0});
    const auto b = m.AddVertex({-h.x, h.y, h.z}, slopeN, {0, 1});
    const auto c = m.AddVertex({h.x, h.y, h.z}, slopeN, {1, 1});
    const auto d = m.AddVertex({h.x, -h.y, -h.z}, slopeN, {1, 0});
    m.AddQuad(a, b, c, d);
    for (int side = -1; side <= 1; side += 2) {
        const Vec3 n{static_cast<float>(side), 0, 0};
        const float x = side * h.x;
        const auto p = m.AddVertex({x, -h.y, -h.z}, n, {0, 0});
        const auto q = m.AddVertex({x, -h.y, h.z}, n, {1, 0});
        const auto r = m.AddVertex({x, h.y, h.z}, n, {1, 1});
        m.AddTriangle(p, q, r);
    }
    OrientToNormals(m);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Curve(float radius, float width, float thickness, float angleDegrees,
                        int segments, float rail) {
    segments = std::max(1, segments);
    const float s = angleDegrees < 0 ? -1.0f : 1.0f;
    const float angle = std::abs(angleDegrees) * math::kDeg2Rad;
    // The turning centre lies to the side, so the path starts at the origin heading along +Z.
    // Positive angles bend towards +X: radius 10 and 90 degrees end at (10, 0, 10). Negative
    // angles mirror this.
    const Vec3 center{s * radius, 0, 0};
    const float hw = width * 0.5f, ht = thickness * 0.5f;
    std::vector<PathFrame> path;
    float travelled = 0.0f;
    Vec3 previous{0.0f};
    for (int k = 0; k <= segments; ++k) {
        const float theta = angle * k / segments;
        const Vec3 p = center + radius * Vec3{-s * std::cos(theta), 0, std::sin(theta)};
        const Vec3 tangent{s * std::sin(theta), 0, std::cos(theta)};
        if (k > 0) travelled += glm::length(p - previous);
        previous = p;
        // Right is up x forward in this left-handed frame.
        const Vec3 right{tangent.z, 0, -tangent.x};
        // The texture repeats once per width travelled along the centre line: with width 4, a
        // distance of 8 gives v = 2.
        path.push_back({p, right, {0, 1, 0}, travelled / std::max(1e-4f, width)});
    }
    std::vector<std::vector<ProfilePoint>> strips{
        Edge(-hw, ht, hw, ht, 0, 1),     // top
        Edge(hw, -ht, -hw, -ht, 0, -1),  // bottom
        Edge(-hw, -ht, -hw, ht, -1, 0),  // left side
        Edge(hw, ht, hw, -ht, 1, 0),     // right side
    };
    // The end caps are separate rectangles because AddCap needs convex outlines, and the deck with
    // its rails would not be one.
    std::vector<std::vector<Vec2>> sections{{{-hw, -ht}, {-hw, ht}, {hw, ht}, {hw, -ht}}};
    if (rail > 0.0f) {
        // A quarter of the half width, at most 0.15: width 1 gives 0.125, width 4 gives 0.15. The
        // rail stands on the top face, so it gets no bottom strip.
        const float rw = std::min(0.15f, hw * 0.25f);
        for (int side = -1; side <= 1; side += 2) {
            const float outerX = side * hw, innerX = side * (hw - rw);
            const float top = ht + rail;
            strips.push_back(Edge(outerX, ht, outerX, top, static_cast<float>(side), 0));
            strips.push_back(Edge(innerX, top, innerX, ht, static_cast<float>(-side), 0));
            strips.push_back(
                Edge(std::min(outerX, innerX), top, std::max(outerX, innerX), top, 0, 1));
            const float x0 = std::min(outerX, innerX), x1 = std::max(outerX, innerX);
            sections.push_back({{x0, ht}, {x0, top}, {x1, top}, {x1, ht}});
        }
    }
    Mesh m;
    Extrude(m, strips, path);
    const PathFrame& first = path.front();
    const PathFrame& last = path.back();
    // cross(right, up) is the path's forward.
    const Vec3 startN = glm::cross(first.right, first.up);
    const Vec3 endN = glm::cross(last.right, last.up);
    for (const auto& section : sections) {
        AddCap(m, section, first, -startN);
        AddCap(m, section, last, endN);
    }
    OrientToNormals(m);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Torus(float radius, float tube, int segments, int sides) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    Mesh m;
    for (int j = 0; j <= segments; ++j) {
        const float phi = kTau * j / segments;
        for (int i = 0; i <= sides; ++i) {
            const float psi = kTau * i / sides;
            // n points from the tube's centre line to the surface, so the outer edge reaches
            // radius + tube. Both loops repeat their first position at the end, for a texture seam
            // in each direction.
            const Vec3 n{std::cos(psi) * std::cos(phi), std::sin(psi),
                         std::cos(psi) * std::sin(phi)};
            const Vec3 c{std::cos(phi) * radius, 0, std::sin(phi) * radius};
            m.AddVertex(c + n * tube, n,
                        {static_cast<float>(j) / segments, static_cast<float>(i) / sides});
        }
    }
    AddGrid(m, 0, sides, segments);
    OrientToNormals(m);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Plane(float sizeX, float sizeZ, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    Mesh m;
    for (int j = 0; j <= subdivisions; ++j) {
        for (int i = 0; i <= subdivisions; ++i) {
            const float u = static_cast<float>(i) / subdivisions;
            const float v = static_cast<float>(j) / subdivisions;
            // Centred on the origin: u = 0 with sizeX = 10 lands at x = -5. Four subdivisions give
            // 25 vertices and 32 triangles.
            m.AddVertex({(u - 0.5f) * sizeX, 0, (v - 0.5f) * sizeZ}, {0, 1, 0}, {u, v});
        }
    }
    AddGrid(m, 0, subdivisions, subdivisions);
    OrientToNormals(m);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Quad(float sizeX, float sizeY) {
    Mesh m;
    // Facing -Z, the quad shows its front to a viewer looking along +Z, with u growing towards +X.
    // AddFace already winds it to match its normal.
    AddFace(m, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, sizeX * 0.5f, sizeY * 0.5f);
    m.RecalculateBounds();
    return m;
}

}  // namespace zelvo::engine
