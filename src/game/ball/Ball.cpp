#include "game/ball/Ball.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

using engine::ForceMode;
using engine::Vec3;

ZELVO_COMPONENT(Ball, engine::Component) {
    ZELVO_FIELDS(m_MovePower, m_UseTorque, m_MaxAngularVelocity, k_GroundRayLength, m_Rigidbody,
                 CanBreakProps, buc, AlterMultiplier, RLMultiplier, BSV_Check, ShootBall,
                 ForwardMove, ReverseMove, RightMove, LeftMove, BallSpeed, BallSpeedvalue, x, y);
    ZELVO_OPS(Jump);
    ZELVO_OP_AS(StartForce, void(engine::GameObject*));
}

namespace {

// The log form of a vector: three components with two decimals.
std::string VectorText(const Vec3& v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}  // namespace

void Ball::Start() {
    m_Rigidbody = gameObject()->GetComponent<engine::Rigidbody>();
    if (!Present(static_cast<bool>(m_Rigidbody), kRigidbody,
                 "m_Rigidbody is not set: the ball has no Rigidbody"))
        return;
    m_Rigidbody->maxAngularVelocity = m_MaxAngularVelocity;
    m_Rigidbody->maxLinearVelocity = 20.0f;
}

bool Ball::Present(bool present, Missing which, std::string_view what) {
    if (present) {
        reported_ &= static_cast<std::uint8_t>(~which);
        return true;
    }
    if (!(reported_ & which)) {
        reported_ |= which;
        SceneData::Error(*this, what);
    }
    return false;
}

bool Ball::CastGroundRay(engine::RaycastHit& hit) const {
    // Every collider counts, trigger volumes included; only ignore-raycast is left out.
    return engine::Physics::Raycast(transform()->position(), Vec3(0.0f, -1.0f, 0.0f), hit,
                                    k_GroundRayLength, engine::Physics::kDefaultRaycastLayers,
                                    engine::QueryTriggerInteraction::Collide);
}

void Ball::Move(const Vec3& moveDirection, float Speedmultiplier) {
    // The raw swipe axes, for the direction test.
    x = engine::Input::GetAxis("Mouse X");
    y = engine::Input::GetAxis("Mouse Y");

    engine::Rigidbody* body = m_Rigidbody.Get();
    if (!Present(body != nullptr, kRigidbody, "m_Rigidbody is not set")) return;

    LevelManager* level = LevelManager::Existing();
    const bool haveLevel =
        Present(level != nullptr, kLevelManager, "the scene has no LevelManager");
    SmoothFollow* camera = haveLevel ? level->FollowCamera.Get() : nullptr;
    const bool haveCamera = haveLevel && Present(camera != nullptr, kFollowCamera,
                                                 "LevelManager's FollowCamera is not set");

    // The first real push of a level, or after a respawn, frees the ball and the camera.
    if (Speedmultiplier != 0.0f && body->isKinematic()) {
        body->SetIsKinematic(false);
        if (haveCamera) camera->startMove = true;
    }

    // A ball without input that has almost stopped is held still; otherwise, while the
    // camera follows, the ball form's drags apply.
    BallSpeedvalue = engine::math::Magnitude(body->velocity());
    if (Speedmultiplier == 0.0f && BallSpeedvalue < 0.1f) {
        body->angularDrag = 6.0f;
        body->drag = 6.0f;
    } else if (haveCamera && camera->startMove) {
        body->angularDrag = level->CurAngDrag;
        body->drag = level->CurDrag;
    }

    engine::RaycastHit hit;
    const bool grounded = CastGroundRay(hit);
    if (grounded && !hit.collider) {
        spdlog::info("Null value");
        return;
    }
    const float P = m_MovePower;
    const Vec3& d = moveDirection;
    const float m = Speedmultiplier;
    const bool onBooster = grounded && hit.collider->gameObject()->CompareTag("Booster");

    if (grounded && m_UseTorque) {
        // Torque mode: roll it.
        const Vec3 torque = Vec3(d.z, 0.0f, -d.x) * P;
        body->AddTorque(onBooster ? torque * 5.0f : torque);
    } else if (!grounded) {
        // In the air only a pipe keeps the full push.
        const bool inPipe = Present(static_cast<bool>(buc), kBuc, "buc is not set") && buc->onPipes;
        body->AddForce(d * P * (inPipe ? m : 0.1f));
    } else if (onBooster) {
        // Boosters push regardless of mass and input strength.
        body->AddForce(d * P * 5.0f, ForceMode::Acceleration);
    } else {
        // Fast balls push plainly; slow ones look at the swipe direction first.
        if (BallSpeedvalue > BSV_Check) {
            body->AddForce(d * P * m);
        } else {
            DirectionPush(d, m);
        }
        // The shoot request of a strong held swipe, spent on this ground push.
        if (ShootBall) {
            if (BallSpeedvalue < 6.0f)
                body->AddForce(d * AlterMultiplier * 1.15f, ForceMode::Impulse);
            ShootBall = false;
            spdlog::info("Shoot Ball Work {}", VectorText(d));
        }
    }

    // A shoot request is one push: a step that took no shot (torque mode, the air, a
    // booster) drops it, or it would stay set and the ball control would skip its ordinary
    // push for the rest of the visit.
    ShootBall = false;

    // Speed readout.
    if (engine::Text* readout = BallSpeed.Get())
        readout->SetText(fmt::format("{}", BallSpeedvalue));
}

Ball::DirectionClass Ball::Classify(float X, float Y) const {
    if (Y > 0.0f && X > 0.0f) return X <= Y ? DirectionClass::Forward : DirectionClass::Right;
    if (Y > 0.0f && X < 0.0f) return Y <= -X ? DirectionClass::Left : DirectionClass::Forward;
    if (Y < 0.0f && X > 0.0f) return X > -Y ? DirectionClass::Right : DirectionClass::Reverse;
    if (Y < 0.0f && X < 0.0f) return X >= Y ? DirectionClass::Reverse : DirectionClass::Left;
    if (X == 0.0f && Y > 0.0f) return DirectionClass::Forward;
    if (Y == 0.0f && X > 0.0f) return DirectionClass::Right;
    // The origin and the two negative half-axes: no class, so no push.
    return DirectionClass::None;
}

void Ball::DirectionPush(const Vec3& d, float m) {
    const DirectionClass cls = Classify(x, y);
    if (cls == DirectionClass::None) return;

    bool reversed = false;
    float impulse = AlterMultiplier;
    switch (cls) {
        case DirectionClass::Forward:
            reversed = ReverseMove;
            break;
        case DirectionClass::Reverse:
            reversed = ForwardMove;
            break;
        case DirectionClass::Right:
            reversed = LeftMove;
            impulse *= RLMultiplier;
            break;
        case DirectionClass::Left:
            reversed = RightMove;
            impulse *= RLMultiplier;
            break;
        case DirectionClass::None:
            break;
    }
    engine::Rigidbody* body = m_Rigidbody.Get();
    if (reversed) {
        body->AddForce(d * impulse, ForceMode::Impulse);
    } else {
        body->AddForce(d * m_MovePower * m);
    }
    ForwardMove = cls == DirectionClass::Forward;
    ReverseMove = cls == DirectionClass::Reverse;
    RightMove = cls == DirectionClass::Right;
    LeftMove = cls == DirectionClass::Left;
}

void Ball::Jump(float jumpPower) {
    engine::Rigidbody* body = m_Rigidbody.Get();
    if (!Present(body != nullptr, kRigidbody, "m_Rigidbody is not set")) return;
    engine::RaycastHit hit;
    if (CastGroundRay(hit)) body->AddForce(Vec3(0.0f, 1.0f, 0.0f) * jumpPower, ForceMode::Impulse);
}

void Ball::StartForce(engine::Transform* dir) {
    engine::Rigidbody* body = m_Rigidbody.Get();
    if (!Present(body != nullptr, kRigidbody, "m_Rigidbody is not set")) return;
    if (!Present(dir != nullptr, kStartForceDir, "StartForce was given no transform")) return;
    body->AddForce(dir->forward() * 10.0f, ForceMode::Impulse);
}

void Ball::StartForce(engine::GameObject* dir) { StartForce(dir ? dir->transform() : nullptr); }

}  // namespace zelvo::game
