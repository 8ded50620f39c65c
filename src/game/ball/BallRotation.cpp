/*
 * Picks one of two ways to turn the visual ball each frame by OffRotation, which BallSwitcher sets
 * at capture and clears after the switch. OnEnable registers the component with the level manager,
 * where the switch gate finds it.
 */
#include "game/ball/BallRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(BallRotation, engine::Component) {
    ZELVO_FIELDS(RotaionCopyBall, OffRotation, Target, DummyPos, Parent, RotationSpeed);
    ZELVO_OPS(ResetRotation);
}

void BallRotation::OnEnable() {
    OffRotation = false;
    if (LevelManager* level = LevelManager::Existing()) level->BallRotation_Ref = this;
}

void BallRotation::Update() {
    if (!OffRotation) {
        if (const engine::Transform* copy = RotaionCopyBall.Get())
            transform()->SetRotation(copy->rotation());
        return;
    }
    const engine::Transform* target = Target.Get();
    if (!target) return;
    if (engine::Transform* aim = DummyPos.Get()) aim->LookAt(target->position());
    // Scaling by the frame time keeps the turn independent of the frame rate: 200 degrees per
    // second over 0.02 s is 4 degrees.
    if (engine::Transform* spin = Parent.Get())
        spin->Rotate(engine::Vec3(RotationSpeed * engine::Time::deltaTime(), 0.0f, 0.0f));
}

void BallRotation::ResetRotation() {
    if (engine::Transform* spin = Parent.Get()) spin->SetRotation(engine::math::kIdentity);
}

}  // namespace zelvo::game
