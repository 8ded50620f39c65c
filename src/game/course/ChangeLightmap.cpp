/*
 * Builds one record from the three texture descriptions and writes it over each slot of a local
 * copy of the lightmap list; the settings change only when SetLightmaps receives that copy.
 */
#include "game/course/ChangeLightmap.h"

#include "engine/core/Reflection.h"
#include "engine/render/LightmapSettings.h"

namespace zelvo::game {

ZELVO_COMPONENT(ChangeLightmap, engine::Component) {
    ZELVO_FIELDS(_dir, _light, _shadow);
    ZELVO_OPS(Load);
}

void ChangeLightmap::Load() {
    engine::LightmapData record;
    record.lightmapDir = _dir;
    record.lightmapColor = _light;
    record.shadowMask = _shadow;
    std::vector<engine::LightmapData> list = engine::LightmapSettings::lightmaps();
    for (engine::LightmapData& slot : list) slot = record;
    engine::LightmapSettings::SetLightmaps(std::move(list));
}

}  // namespace zelvo::game
