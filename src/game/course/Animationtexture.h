#pragma once
// Scrolls the "_MainTex" offset of its renderer's first material after the frame updates,
// while the renderer is enabled; the offset keeps counting while it is not.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace zelvo::game {

class Animationtexture : public engine::Component {
public:
    engine::Vec2 Animationspeed{-0.5f, 0.0f};
    engine::Vec2 uvOffset{0.0f, 0.0f};

    void LateUpdate() override;
};

}  // namespace zelvo::game
