/*
 * Copies one form's numbers out to the objects that use them each time the component is enabled,
 * so showing another model is enough to change the form. BallSwitcher relies on this when it
 * activates a model.
 */
#include "game/ball/BallStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ShadowProjector.h"
#include "game/ball/Ball.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(BallStats, engine::Component) {
    ZELVO_FIELDS(Ball, CanBreakProps, BallRig, Projector, BallSize, BallMass, AngularDrag, Drag,
                 BallPower, Pro_OrthoSize);
}

void BallStats::OnEnable() {
    if (engine::Rigidbody* body = SceneData::Require(*this, BallRig, "BallRig")) {
        body->SetMass(BallMass);
        body->angularDrag = AngularDrag;
        body->drag = Drag;
    }
    if (LevelManager* level = LevelManager::Existing()) {
        // Ball::Move sets both drags to 6 on a nearly stopped ball without input and later takes
        // the form's values back from these copies.
        level->CurAngDrag = AngularDrag;
        level->CurDrag = Drag;
        level->CurMass = BallMass;
    }
    if (game::Ball* motor = SceneData::Require(*this, Ball, "Ball")) {
        motor->m_MovePower = BallPower;
        motor->CanBreakProps = CanBreakProps;
        // BallSwitcher reads this scale to place its lift target.
        motor->transform()->SetLocalScale(engine::Vec3(BallSize));
    }
    // The shadow is optional: a menu ball has none.
    if (engine::ShadowProjector* shadow = Projector.Get()) shadow->orthographicSize = Pro_OrthoSize;
}

}  // namespace zelvo::game
