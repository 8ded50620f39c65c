/*
 * Pushes the ball's rigid body on each physics step while AddForce is set. The trigger handlers
 * record the body and raise or drop that flag, and FixedUpdate turns it into a lift or a side
 * push. For a fan that is not constant, BlowOnOff repeats on a timer and switches the parts
 * together.
 */
#include "game/course/FanBlow.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

using engine::Vec3;

ZELVO_COMPONENT(FanBlow, engine::Component) {
    ZELVO_FIELDS(BlowConstant, UpWardForce, CustomGravityForce, BlowBreakTime, FanSc, FanCollider,
                 WindEffect, ForceValue, PlayerRig, ForceDirection, AddForce, onOff);
    ZELVO_OPS(BlowOnOff);
}

void FanBlow::OnEnable() {
    // The first switch comes after one full period: with 2 s, the switches fall at 2, 4 and 6 s.
    if (!BlowConstant) InvokeRepeating("BlowOnOff", BlowBreakTime, BlowBreakTime);
}

void FanBlow::BlowOnOff() {
    onOff = !onOff;
    if (engine::Component* blades = FanSc.Get()) blades->SetEnabled(onOff);
    if (engine::Collider* wind = FanCollider.Get()) wind->SetEnabled(onOff);
    if (engine::GameObject* effect = WindEffect.Get()) effect->SetActive(onOff);
    // Dropped here as well, so the push ends with the wind without relying on a trigger exit from
    // the disabled collider.
    if (!onOff) AddForce = false;
}

void FanBlow::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    PlayerRig = other->attachedRigidbody();
    AddForce = true;
}

void FanBlow::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    AddForce = false;
}

void FanBlow::FixedUpdate() {
    if (!AddForce) return;
    engine::Rigidbody* body = PlayerRig.Get();
    if (!body) return;
    if (UpWardForce) {
        // With gravity (0, -10, 0) and a CustomGravityForce of 2, the lift is (0, 20, 0);
        // acceleration mode makes it independent of the ball's mass.
        const Vec3 lift = engine::Physics::gravity() * -CustomGravityForce;
        body->AddForce(lift, engine::ForceMode::Acceleration);
        spdlog::debug("Gravity ({:.2f}, {:.2f}, {:.2f})", lift.x, lift.y, lift.z);
        return;
    }
    if (const engine::Transform* wind = SceneData::Require(*this, ForceDirection, "ForceDirection"))
        body->AddForce(wind->forward() * ForceValue);
}

}  // namespace zelvo::game
