#pragma once
// Procedural textures named by a text description, built once per process and shared:
// tiling patterns for materials and sprites for particles and blob shadows.
//
//   white                                         plain white (the default)
//   checker  cells [8] a [#ffffff] b [#c8c8c8] size [256]
//   stripes  count [8] a [#ffffff] b [#c8c8c8] angle [0] size [256]
//   grid     cells [8] line [0.06] a [#ffffff] b [#b0b0b0] size [256]
//   noise    scale [8] octaves [4] seed [1] a [#ffffff] b [#b4b4b4] size [256]
//   chevron  count [4] a [#ffffff] b [#ffcc00] size [256]       arrows pointing to +v
//   soft     size [64]   round soft sprite        spark  size [64]   four-point star
//   ring     size [64]   soft ring                streak size [64]   long soft stroke
//   blob     size [64]   dark round blob (alpha falls off to the rim)
// Colours are "#rrggbb" or "#rrggbbaa"; sizes are pixels (8 to 2048).
#include <string>
#include <vector>

#include "engine/core/Bitmap.h"

namespace zelvo::engine {

class TextureLibrary {
public:
    // The texture of `description` ("" means white), or null with `error` saying what is wrong.
    static BitmapPtr Get(const std::string& description, std::string* error = nullptr);
    static std::vector<std::string> Patterns();
    // Parses "#rrggbb" / "#rrggbbaa" into 0..1 components; false if malformed.
    static bool ParseColor(const std::string& text, float out[4]);
};

}  // namespace zelvo::engine
