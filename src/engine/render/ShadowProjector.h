#pragma once
// A blob shadow: a soft dark disc projected straight down from the object onto the
// upward-facing surfaces below it (within farClipPlane), like a cheap contact shadow.
// The blob's radius is orthographicSize; it fades as the ground gets further away.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace zelvo::engine {

class ShadowProjector : public Component {
public:
    float orthographicSize = 0.6f;
    float farClipPlane = 10.0f;
    float opacity = 0.55f;
    LayerMask ignoreLayers{0};

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zelvo::engine
