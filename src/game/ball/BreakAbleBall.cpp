/*
 * Breaking swaps the whole object for the broken one and removes the owner after a delay; it is
 * set off on enable, by a direct call, or by contact with a Ball that may break props.
 */
#include "game/ball/BreakAbleBall.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/ball/Ball.h"

namespace zelvo::game {

ZELVO_COMPONENT(BreakAbleBall, engine::Component) {
    ZELVO_FIELDS(BreakOnEnable, OnObject, OffObject, Col);
    ZELVO_OPS(BreakBall);
}

void BreakAbleBall::OnEnable() {
    if (BreakOnEnable) BreakBall();
}

void BreakAbleBall::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    const Ball* motor = collision.gameObject->GetComponent<Ball>();
    if (!motor) return;
    spdlog::info("Collide");
    if (motor->CanBreakProps) BreakBall();
}

void BreakAbleBall::BreakBall() {
    // Further hits can arrive before the delayed removal, and this keeps the swap and the removal
    // to one run.
    if (broken_) return;
    broken_ = true;
    if (engine::Collider* col = Col.Get()) col->SetEnabled(false);
    if (engine::GameObject* broken = OnObject.Get()) broken->SetActive(true);
    if (engine::GameObject* whole = OffObject.Get()) whole->SetActive(false);
    engine::Destroy(gameObject(), kRemoveAfter);
}

}  // namespace zelvo::game
