/*
 * Starts the growth and the delayed removal together on enabling, so the object stands at full
 * size for about 4.55 s.
 */
#include "game/ball/BallForceSc.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"

namespace zelvo::game {

ZELVO_COMPONENT(BallForceSc, engine::Component) {}

void BallForceSc::OnEnable() {
    engine::Tween::Scale(transform(), 1.0f, kGrowSeconds);
    engine::Destroy(gameObject(), kLifeSeconds);
}

}  // namespace zelvo::game
