#pragma once
// A scene's lighting settings (skybox preset, fog, ambient, lightmaps) as a component: when
// enabled it makes its values the engine's live settings, which last until another one is
// enabled or its scene unloads. The static functions read and change the live settings.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/LightmapData.h"
#include "engine/render/RenderSettingsData.h"
#include "engine/render/Skybox.h"

namespace zelvo::engine {

class RenderSettings : public Component {
public:
    std::string skybox = "Day";  // preset name
    bool fog = true;
    Color fogColor{0.0f};
    float fogDensity = 0.006f;
    Color ambientSkyColor{0.0f};
    Color ambientGroundColor{0.0f};
    float ambientIntensity = 1.0f;
    std::vector<LightmapData> lightmaps;

    void OnEnable() override;

    // The live settings of the current engine (defaults when no Renderer module exists).
    static RenderSettingsData& Live();
    static const Skybox& ActiveSkybox();
    static int skyboxIndex();
    // Switches the sky; false (and an error logged) for an unknown index or name.
    static bool SetSkybox(int index);
    static bool SetSkybox(const std::string& name);
    // The fog colour in effect (the override or the sky's horizon).
    static Color EffectiveFogColor();
};

}  // namespace zelvo::engine
