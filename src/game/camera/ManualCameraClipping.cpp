/*
 * Copies the per-layer distances from scene data into the camera once, at Start. A missing Camera
 * or a list of the wrong length is logged and leaves the camera's distances untouched.
 */
#include "game/camera/ManualCameraClipping.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"

namespace zelvo::game {

ZELVO_COMPONENT(ManualCameraClipping, engine::Component) { ZELVO_FIELDS(layerClipDistances); }

// Fills in one named entry per layer, so a new component starts with a list that passes the length
// check in Start.
ManualCameraClipping::ManualCameraClipping() : layerClipDistances(engine::Layers::kCount) {
    for (int i = 0; i < engine::Layers::kCount; ++i)
        layerClipDistances[i].layerName = engine::Layers::LayerToName(i);
}

void ManualCameraClipping::Start() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) {
        spdlog::error("ManualCameraClipping on {}: its object has no Camera", gameObject()->Path());
        return;
    }
    const int count = static_cast<int>(layerClipDistances.size());
    // Scene data can resize the list, and an entry's position is its layer.
    if (count != engine::Layers::kCount) {
        spdlog::error("ManualCameraClipping on {}: layerClipDistances has {} entries, {} needed",
                      gameObject()->Path(), count, engine::Layers::kCount);
        return;
    }
    std::vector<float> distances;
    distances.reserve(layerClipDistances.size());
    for (const LayerClip& entry : layerClipDistances) distances.push_back(entry.clipDistance);
    camera->SetLayerCullDistances(distances);
}

}  // namespace zelvo::game
