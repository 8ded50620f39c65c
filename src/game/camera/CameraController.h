#pragma once
// Keeps its object at a fixed offset from `player`: the offset it had at the first frame,
// re-applied every frame after all frame updates.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/camera/MissingRefLog.h"

namespace zelvo::game {

class CameraController : public engine::Component {
public:
    engine::Ref<engine::Transform> player;
    engine::Vec3 offset{0.0f};

    void Start() override;
    void LateUpdate() override;

private:
    MissingRefLog missing_;
};

}  // namespace zelvo::game
