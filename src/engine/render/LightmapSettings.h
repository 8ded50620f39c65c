#pragma once
// The scene's lightmap list, read as a copy and assigned back whole.
#include <vector>

#include "engine/render/LightmapData.h"

namespace zelvo::engine {

class LightmapSettings {
public:
    static std::vector<LightmapData> lightmaps();
    static void SetLightmaps(std::vector<LightmapData> list);
};

}  // namespace zelvo::engine
