#pragma once
// Per-layer draw distances for the camera on its object: one entry per layer, applied at the
// first frame so that small props stop being drawn sooner than the course itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {

class ManualCameraClipping : public engine::Component {
public:
    struct LayerClip {
        std::string layerName;      // for the designer; the entry's index is the layer
        float clipDistance = 0.0f;  // 0: the camera's far plane

        static void Reflect(engine::FieldList<LayerClip>& r) {
            ZELVO_FIELDS(layerName, clipDistance);
        }
    };

    ManualCameraClipping();

    std::vector<LayerClip> layerClipDistances;  // 32 entries, in layer order

    void Start() override;
};

}  // namespace zelvo::game
