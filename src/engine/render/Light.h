#pragma once
// A directional light shining along its transform's +Z. The renderer uses the first
// enabled one; without any, the skybox preset's sun lights the scene.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zelvo::engine
