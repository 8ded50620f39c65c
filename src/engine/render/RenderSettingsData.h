#pragma once
// The live lighting of the running engine: skybox, fog, ambient and the lightmap list.
// Held by the Renderer module; a scene's RenderSettings component writes it when enabled.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/LightmapData.h"

namespace zelvo::engine {

struct RenderSettingsData {
    int skybox = 0;  // index into Skybox::Presets()
    bool fog = true;
    Color fogColor{0.0f};            // alpha 0: the skybox's horizon colour
    float fogDensity = 0.006f;       // exponential-squared fog, per metre
    Color ambientSkyColor{0.0f};     // alpha 0: from the skybox
    Color ambientGroundColor{0.0f};  // alpha 0: from the skybox
    float ambientIntensity = 1.0f;
    std::vector<LightmapData> lightmaps;
};

}  // namespace zelvo::engine
