#pragma once
// A key on a course: pays 10 coins like a coin (there is no key count of its own) and plays
// the key pickup animation at the ball.
#include "game/course/Pickup.h"

namespace zelvo::game {

class CollectKey : public Pickup {
protected:
    void PlayAnim(BallUserControl& control) override;
};

}  // namespace zelvo::game
