#pragma once
// Scrolls its renderer's own material ("_MainTex" offset) by `speed` a second: conveyor
// stripes, flowing wind. Without a renderer it logs once and does nothing.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace zelvo::game {

class MaterialOffsetMover : public engine::Component {
public:
    engine::Vec2 speed{0.1f, 0.1f};  // texture offset per second
    engine::MaterialPtr material;    // the renderer's own material

    void Start() override;
    void Update() override;
};

}  // namespace zelvo::game
