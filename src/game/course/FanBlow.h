#pragma once
// A fan: while the ball is in its wind volume it is pushed along the wind (a force) or, for a
// lift fan, given an acceleration along gravity scaled by -CustomGravityForce (so a positive
// value lifts). A fan that is not constant switches on and off every BlowBreakTime seconds,
// the first switch turning it on; off, its blades, wind volume and wind particles stop.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace zelvo::engine

namespace zelvo::game {

class FanBlow : public engine::Component {
public:
    bool BlowConstant = false;  // always on (keeps the scene's on state)
    bool UpWardForce = false;   // lift instead of a side push
    float CustomGravityForce = -9.8f;
    float BlowBreakTime = 2.0f;                 // on/off period, s
    engine::Ref<engine::Component> FanSc;       // the blade spinner
    engine::Ref<engine::Collider> FanCollider;  // the wind volume
    engine::Ref<engine::GameObject> WindEffect;
    float ForceValue = 200.0f;
    engine::Ref<engine::Rigidbody> PlayerRig;
    engine::Ref<engine::Transform> ForceDirection;  // forward axis: the wind direction
    bool AddForce = false;                          // the ball is in the wind
    bool onOff = false;

    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void BlowOnOff();  // one switch of a toggling fan
};

}  // namespace zelvo::game
