#pragma once
// An axis-aligned rectangle of the UI: lower-left corner (x, y), y up, and its size.
#include <algorithm>

#include "engine/math/Math.h"

namespace zelvo::engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    static UiRect FromMinMax(const Vec2& lo, const Vec2& hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        const Vec2 lo = glm::max(a.min(), b.min());
        const Vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
        return FromMinMax(lo, hi);
    }
};

}  // namespace zelvo::engine
