/*
 * Keeps no list of its own: both calls go straight to the lightmaps of the live RenderSettings.
 */
#include "engine/render/LightmapSettings.h"

#include "engine/render/RenderSettings.h"

namespace zelvo::engine {

std::vector<LightmapData> LightmapSettings::lightmaps() { return RenderSettings::Live().lightmaps; }

void LightmapSettings::SetLightmaps(std::vector<LightmapData> list) {
    RenderSettings::Live().lightmaps = std::move(list);
}

}  // namespace zelvo::engine
