/*
 * Copies a component's lighting fields into the Renderer's live settings when it is enabled, and
 * gives static access to those live settings. The static functions work through Live(), so
 * SetSkybox changes the renderer's copy and leaves the component's fields alone, and the next
 * ApplySettings replaces that change. Skyboxes are held as an index into Skybox::Presets(); a name
 * is turned into an index once, on the way in.
 */
#include "engine/render/RenderSettings.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace zelvo::engine {

ZELVO_COMPONENT(RenderSettings, Component) {
    ZELVO_FIELDS(skybox, fog, fogColor, fogDensity, ambientSkyColor, ambientGroundColor,
                 ambientIntensity, lightmaps);
}

void RenderSettings::OnEnable() {
    Renderer* r = Renderer::Current();
    if (!r) return;
    RenderSettingsData data;
    const int index = Skybox::FindIndex(skybox);
    if (index < 0) {
        spdlog::error("RenderSettings on {}: unknown skybox \"{}\" (known: {}); using \"{}\"",
                      gameObject()->Path(), skybox, Skybox::PresetNames(),
                      Skybox::Presets().front().name);
    }
    // A negative index from a failed lookup becomes 0, the same front preset that the error
    // message names.
    data.skybox = std::max(0, index);
    data.fog = fog;
    data.fogColor = fogColor;
    data.fogDensity = fogDensity;
    data.ambientSkyColor = ambientSkyColor;
    data.ambientGroundColor = ambientGroundColor;
    data.ambientIntensity = ambientIntensity;
    data.lightmaps = lightmaps;
    r->ApplySettings(data, gameObject()->scene());
}

RenderSettingsData& RenderSettings::Live() {
    if (Renderer* r = Renderer::Current()) return r->settings();
    // Without a render module (an engine built without one) reads see the defaults.
    static RenderSettingsData fallback;
    // Reset on each call, so a write made through the returned reference while no renderer exists
    // does not reach the next caller.
    fallback = RenderSettingsData{};
    return fallback;
}

const Skybox& RenderSettings::ActiveSkybox() {
    const auto& presets = Skybox::Presets();
    const int i = Live().skybox;
    // Live() hands out a writable reference, so the index may hold anything; one outside the list
    // falls back to preset 0.
    return presets[static_cast<std::size_t>(i >= 0 && i < static_cast<int>(presets.size()) ? i
                                                                                           : 0)];
}

int RenderSettings::skyboxIndex() { return Live().skybox; }

bool RenderSettings::SetSkybox(int index) {
    if (index < 0 || index >= static_cast<int>(Skybox::Presets().size())) {
        spdlog::error("RenderSettings.SetSkybox: no skybox {} (there are {}: {})", index,
                      Skybox::Presets().size(), Skybox::PresetNames());
        return false;
    }
    Live().skybox = index;
    return true;
}

bool RenderSettings::SetSkybox(const std::string& name) {
    const int index = Skybox::FindIndex(name);
    if (index < 0) {
        spdlog::error("RenderSettings.SetSkybox: unknown skybox \"{}\" (known: {})", name,
                      Skybox::PresetNames());
        return false;
    }
    Live().skybox = index;
    return true;
}

Color RenderSettings::EffectiveFogColor() {
    const RenderSettingsData& s = Live();
    // Alpha acts as a switch here, not as a blend weight: 0.01 already selects fogColor in full.
    if (s.fogColor.a > 0.0f) return s.fogColor;
    return ActiveSkybox().horizon;
}

}  // namespace zelvo::engine
