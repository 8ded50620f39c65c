/*
 * Rasterises signed-distance shapes into a square of floating-point colours, then exports them as
 * 8-bit RGBA. Shapes and shaders see points from -1 to 1 with y up, whatever the pixel size. Each
 * Fill blends over the earlier ones in premultiplied alpha, so call order is layer order; CopyTo
 * converts back to straight alpha.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zelvo::engine {

SpritePainter::SpritePainter(int size)
    : size_(size), pixels_(static_cast<std::size_t>(size) * size, Color(0.0f)) {}

void SpritePainter::Fill(const Sdf& shape, const Color& color) {
    Fill(shape, [color](const Vec2&) { return color; });
}

void SpritePainter::Fill(const Sdf& shape, const Shader& shader) {
    const float half = size_ * 0.5f;
    // With size 128, pixel position (96, 0) maps to (0.5, 1): row 0 is the top.
    const auto at = [half](float x, float y) { return Vec2((x - half) / half, (half - y) / half); };
    // Blocks of pixels far from the edge are wholly outside (skipped) or wholly inside (no
    // distance per pixel): the distance at the block's centre bounds every pixel's, given a
    // shape whose distance changes at most kSlope times as fast as the point moves.
    const float edge = 0.5f / half;  // the distance at which coverage reaches 0 or 1
    // 0.70711 is half the diagonal of a unit square, the farthest a pixel can be from its block's
    // centre. Cut-off blocks at the border are smaller, so the bound still holds.
    const float reach = kSlope * (static_cast<float>(kBlock) * 0.70711f) / half;
    for (int by = 0; by < size_; by += kBlock) {
        const int yEnd = std::min(by + kBlock, size_);
        for (int bx = 0; bx < size_; bx += kBlock) {
            const int xEnd = std::min(bx + kBlock, size_);
            const float centre = shape(at(0.5f * (bx + xEnd), 0.5f * (by + yEnd)));
            if (centre - reach >= edge) continue;
            const bool inside = centre + reach <= -edge;
            for (int y = by; y < yEnd; ++y) {
                for (int x = bx; x < xEnd; ++x) {
                    const Vec2 p = at(x + 0.5f, y + 0.5f);
                    // Distance in pixels gives a one-pixel antialiased edge at any cell size.
                    const float coverage =
                        inside ? 1.0f : std::clamp(0.5f - shape(p) * half, 0.0f, 1.0f);
                    if (coverage <= 0.0f) continue;
                    const Color c = shader(p);
                    const float a = c.a * coverage;
                    Color& dst = pixels_[static_cast<std::size_t>(y) * size_ + x];
                    // Premultiplied "over": alpha 0.8 at coverage 0.5 adds 0.4 of the colour and
                    // keeps 0.6 of what was there.
                    dst = Color(Vec3(c) * a, a) + dst * (1.0f - a);
                }
            }
        }
    }
}

void SpritePainter::Glow(float inner, float outer, const Color& color) {
    Fill([outer](const Vec2& p) { return Circle(p, outer); },
         [=](const Vec2& p) {
             // outer must be greater than inner, or this divides by zero or inverts. The
             // smoothstep fade is 1 at inner, 0.5 halfway and 0 at outer, so the circle's edge
             // does not show.
             const float t = std::clamp((glm::length(p) - inner) / (outer - inner), 0.0f, 1.0f);
             const float fade = 1.0f - t * t * (3.0f - 2.0f * t);
             return Color(Vec3(color), color.a * fade);
         });
}

// dstStride is in bytes and may exceed one row, which lets a cell land inside a wider bitmap.
// Transparent pixels are written too, as white with alpha 0, replacing what was there.
void SpritePainter::CopyTo(std::uint8_t* dst, int dstStride) const {
    for (int y = 0; y < size_; ++y) {
        std::uint8_t* row = dst + static_cast<std::size_t>(y) * dstStride;
        for (int x = 0; x < size_; ++x) {
            const Color& c = pixels_[static_cast<std::size_t>(y) * size_ + x];
            const Vec3 rgb = c.a > 0.0f ? Vec3(c) / c.a : Vec3(1.0f);  // back to straight alpha
            const auto to8 = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            row[x * 4 + 0] = to8(rgb.r);
            row[x * 4 + 1] = to8(rgb.g);
            row[x * 4 + 2] = to8(rgb.b);
            row[x * 4 + 3] = to8(c.a);
        }
    }
}

float SpritePainter::Circle(const Vec2& p, float r) { return glm::length(p) - r; }

float SpritePainter::Box(const Vec2& p, const Vec2& halfSize, float radius) {
    // halfSize includes the rounding. For half size 0.5, radius 0.1 and p = (0.7, 0), q is (0.3,
    // -0.4) and the result 0.3 - 0.1 = 0.2.
    const Vec2 q = glm::abs(p) - halfSize + radius;
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SpritePainter::Segment(const Vec2& p, const Vec2& a, const Vec2& b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    // Clamping the projection gives round ends; a and b must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float SpritePainter::Polygon(const Vec2& p, const std::vector<Vec2>& v) {
    // Exact distance to a simple polygon, sign by the even-odd crossing rule.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge crossed flips the sign, so corners may be listed in either direction.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Positive angles turn the point counterclockwise with y up; a shape evaluated at the turned point
// appears turned the other way.
Vec2 SpritePainter::Rotate(const Vec2& p, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace zelvo::engine
