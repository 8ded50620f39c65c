/*
 * Gives the shared pickup flow its coin animation; payment and removal stay in Pickup.
 */
#include "game/course/CollectCoin.h"

#include "engine/core/Reflection.h"
#include "game/ball/BallUserControl.h"

namespace zelvo::game {

ZELVO_COMPONENT(CollectCoin, Pickup) {}

void CollectCoin::PlayAnim(BallUserControl& control) { control.PlayCoinAnim(); }

}  // namespace zelvo::game
