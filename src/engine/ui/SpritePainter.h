#pragma once
// Paints antialiased shapes from signed distance functions into a square RGBA cell: the
// procedural art of the UI sprite atlas. Shape coordinates run from -1 to 1 across the cell,
// y up; distances are in the same units (negative inside). A distance function may be a bound
// rather than exact, but it must not change faster than four times the distance a point moves
// (a shape squeezed by up to 4 is fine): regions far from the edge are painted by blocks.
#include <functional>
#include <vector>

#include "engine/math/Math.h"

namespace zelvo::engine {

class SpritePainter {
public:
    using Sdf = std::function<float(const Vec2&)>;
    using Shader = std::function<Color(const Vec2&)>;

    explicit SpritePainter(int size);
    int size() const { return size_; }

    // Composites a shape of one colour, or of a colour computed per point, over the cell.
    void Fill(const Sdf& shape, const Color& color);
    void Fill(const Sdf& shape, const Shader& shader);
    // A soft radial glow: alpha falls from `inner` to 0 at `outer` (radii).
    void Glow(float inner, float outer, const Color& color);
    // Straight-alpha RGBA8, rows top to bottom.
    void CopyTo(std::uint8_t* dst, int dstStride) const;

    // Distance functions.
    static float Circle(const Vec2& p, float r);
    static float Box(const Vec2& p, const Vec2& halfSize, float radius);
    static float Segment(const Vec2& p, const Vec2& a, const Vec2& b, float halfWidth);
    static float Polygon(const Vec2& p, const std::vector<Vec2>& points);
    static float Union(float a, float b) { return std::min(a, b); }
    static float Subtract(float a, float b) { return std::max(a, -b); }
    static float Intersect(float a, float b) { return std::max(a, b); }
    static Vec2 Rotate(const Vec2& p, float degrees);

private:
    static constexpr int kBlock = 4;       // pixels per side of a culling block
    static constexpr float kSlope = 4.0f;  // the steepest distance function allowed
    int size_;
    std::vector<Color> pixels_;  // premultiplied while painting
};

}  // namespace zelvo::engine
