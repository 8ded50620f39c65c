#pragma once
// A simpler play-only follower: at the first frame it snaps behind `target`; in every physics
// step, while the main follow camera follows in play mode, it turns with the pivot like the
// play framing but sits on the wanted position directly instead of gliding to it.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/camera/MissingRefLog.h"

namespace zelvo::game {

class Ball;
class SmoothFollow;

class SmoothFollow_new : public engine::Component {
public:
    static engine::Ref<SmoothFollow_new> Instance;  // the last one created

    engine::Ref<SmoothFollow> SF_Ref;
    engine::Ref<Ball> Ball_Ref;
    engine::Ref<engine::Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;
    float dummyMultiplier = 0.0f;
    engine::Vec3 Vel{0.0f};  // kept for scene data; this follower places without smoothing

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    MissingRefLog missing_;
};

}  // namespace zelvo::game
