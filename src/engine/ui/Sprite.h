#pragma once
// A named picture in the UI sprite atlas.
#include <cstddef>
#include <string>

#include "engine/math/Math.h"

namespace zelvo::engine {

struct Sprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas, y down
    Vec4 border{0.0f};  // left, bottom, right, top in pixels: the fixed edges of sliced drawing
    Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (upper-left), u1, v1 (lower-right)
    std::size_t index = 0;            // its place in the atlas' list
    bool hasBorder() const { return border != Vec4(0.0f); }
};

}  // namespace zelvo::engine
