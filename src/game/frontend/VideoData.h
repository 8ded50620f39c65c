#pragma once
// One entry of the promo panel's playlist: the clip, the setting that holds its store page
// address, and the title shown under it.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/video/VideoClip.h"

namespace zelvo::game {

struct VideoData {
    engine::VideoClipPtr _VideoClip;
    std::string URL;  // the settings key of the store page address, e.g. "promo.roll_rush"
    std::string GameName;

    static void Reflect(engine::FieldList<VideoData>& r) {
        ZELVO_FIELDS(_VideoClip, URL, GameName);
    }
};

}  // namespace zelvo::game
