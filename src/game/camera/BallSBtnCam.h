#pragma once
// The shop's ball carousel: while active, every `delayCall` seconds it moves `MovingObj`
// along its local z to the next of `Balls` (5 m apart), wrapping to the first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/camera/MissingRefLog.h"

namespace zelvo::game {

class BallSBtnCam : public engine::Component {
public:
    float delayCall = 2.0f;
    int counter = 0;
    std::vector<engine::Ref<engine::GameObject>> Balls;
    engine::Ref<engine::Transform> MovingObj;

    void OnEnable() override;
    // One step of the carousel; called by the repeating delayed call.
    void NextBall();

private:
    MissingRefLog missing_;
};

}  // namespace zelvo::game
