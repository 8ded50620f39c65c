#pragma once
// One entry of the scene's lightmap list: the colour map, the direction map and the shadow
// mask, by texture name. Courses can replace the list; the renderer lights everything in
// real time, so the list is kept and handed back but does not change the picture.
#include <string>

#include "engine/core/Reflection.h"

namespace zelvo::engine {

struct LightmapData {
    std::string lightmapColor;
    std::string lightmapDir;
    std::string shadowMask;

    bool operator==(const LightmapData&) const = default;
    static void Reflect(FieldList<LightmapData>& r) {
        ZELVO_FIELDS(lightmapColor, lightmapDir, shadowMask);
    }
};

}  // namespace zelvo::engine
