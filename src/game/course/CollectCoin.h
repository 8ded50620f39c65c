#pragma once
// A coin on a course: pays 10 coins like every pickup and plays the coin pickup animation at
// the ball.
#include "game/course/Pickup.h"

namespace zelvo::game {

class CollectCoin : public Pickup {
protected:
    void PlayAnim(BallUserControl& control) override;
};

}  // namespace zelvo::game
