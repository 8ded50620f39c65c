#pragma once
// Moves its object along an arc from `sunrise` to `sunset` in journeyTime seconds, about a
// centre a little above the middle of the two points.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Transform;
}

namespace zelvo::game {

class SlerpBall : public engine::Component {
public:
    engine::Ref<engine::Transform> sunrise;
    engine::Ref<engine::Transform> sunset;
    float journeyTime = 1.0f;

    void Start() override;
    void Update() override;

private:
    float startTime_ = 0.0f;
};

}  // namespace zelvo::game
