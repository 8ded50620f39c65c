#pragma once
// Rolls a ball image with a slider: the image turns by the slider value times RotateValue.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Slider;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class BallRotatorInBar : public engine::Component {
public:
    engine::Ref<engine::Slider> sliderVal;
    engine::Ref<engine::Transform> BallImage;
    float RotateValue = 1000.0f;

    void OnValueChanged();  // bound to the slider's value event
};

}  // namespace zelvo::game
