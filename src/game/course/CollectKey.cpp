/*
 * Gives the shared pickup flow its key animation; payment and removal stay in Pickup.
 */
#include "game/course/CollectKey.h"

#include "engine/core/Reflection.h"
#include "game/ball/BallUserControl.h"

namespace zelvo::game {

ZELVO_COMPONENT(CollectKey, Pickup) {}

void CollectKey::PlayAnim(BallUserControl& control) { control.PlayKeyAnim(); }

}  // namespace zelvo::game
