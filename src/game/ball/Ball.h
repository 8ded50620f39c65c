#pragma once
// The ball motor on the player ball: turns the camera-relative move vector of the ball control
// into forces, torques and impulses on the ball's rigid body. Every push decides ground or
// air, booster, pipe, speed and a reversal of the swipe direction. Also the grounded jump of
// the jump pads, the start kick of a level and the speed the follow camera turns with.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace zelvo::engine {
class GameObject;
class Rigidbody;
class Text;
class Transform;
struct RaycastHit;
}  // namespace zelvo::engine

namespace zelvo::game {

class BallUserControl;

class Ball : public engine::Component {
public:
    float m_MovePower = 5.0f;  // force scale of every push; ball forms and power-ups change it
    bool m_UseTorque = true;   // on the ground, roll by torque instead of force
    float m_MaxAngularVelocity = 25.0f;  // rad/s, given to the body at start
    float k_GroundRayLength = 1.0f;      // metres, also the ball control's jump test
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    bool CanBreakProps = false;  // written by the ball form, read by breakable props
    engine::Ref<BallUserControl> buc;
    float AlterMultiplier = 3.0f;  // reversal impulse, and base of the shoot impulse
    float RLMultiplier = 5.0f;     // extra reversal factor between left and right
    float BSV_Check = 1.5f;        // m/s: above it the ground push skips the direction test
    bool ShootBall = false;        // one-shot shoot request of the ball control
    bool ForwardMove = false;      // direction class of the last slow ground push
    bool ReverseMove = false;
    bool RightMove = false;
    bool LeftMove = false;
    engine::Ref<engine::Text> BallSpeed;  // optional speed readout
    float BallSpeedvalue = 0.0f;          // body speed at the start of the last Move
    float x = 0.0f;                       // raw "Mouse X" sampled by the last Move
    float y = 0.0f;                       // raw "Mouse Y" sampled by the last Move

    void Start() override;

    // One drive step: `moveDirection` has length 1 or 0, `Speedmultiplier` lies in [0, 1].
    void Move(const engine::Vec3& moveDirection, float Speedmultiplier);
    // An upward impulse of `jumpPower` when the ground ray hits.
    void Jump(float jumpPower);
    // The start kick: an impulse of 10 along `dir`'s forward axis.
    void StartForce(engine::Transform* dir);
    void StartForce(engine::GameObject* dir);  // scene bindings pass objects

private:
    enum class DirectionClass { None, Forward, Reverse, Right, Left };
    enum Missing : std::uint8_t {
        kRigidbody = 1,
        kBuc = 2,
        kLevelManager = 4,
        kFollowCamera = 8,
        kStartForceDir = 16,
    };

    // Straight down from the centre, every layer but ignore-raycast.
    bool CastGroundRay(engine::RaycastHit& hit) const;
    DirectionClass Classify(float X, float Y) const;
    void DirectionPush(const engine::Vec3& d, float m);
    // True when the reference is present; otherwise logs one error (until it is present
    // again) so that the caller skips its step.
    bool Present(bool present, Missing which, std::string_view what);

    std::uint8_t reported_ = 0;
};

}  // namespace zelvo::game
