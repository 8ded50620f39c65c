/*
 * Sets the image angle afresh from the slider's value at each change, so no error builds up. The
 * angle is negated: with RotateValue 1000, a value of 0.36 gives -360 degrees, one full turn.
 */
#include "game/ball/BallRotatorInBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(BallRotatorInBar, engine::Component) {
    ZELVO_FIELDS(sliderVal, BallImage, RotateValue);
    ZELVO_OPS(OnValueChanged);
}

void BallRotatorInBar::OnValueChanged() {
    const engine::Slider* slider = SceneData::Require(*this, sliderVal, "sliderVal");
    engine::Transform* image = SceneData::Require(*this, BallImage, "BallImage");
    if (!slider || !image) return;
    image->SetEulerAngles(engine::Vec3(0.0f, 0.0f, -slider->value() * RotateValue));
}

}  // namespace zelvo::game
