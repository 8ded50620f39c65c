#pragma once
// The shop balls' pictures for the UI ("ball_0" ... "ball_11", one per model in shop order):
// each one paints the look and colour its entry of assets/shop_balls.json gives the 3-D model
// (stripes, checkers, a ringed planet, a crystal, an eight ball, metals), so the list, the
// congratulation panel and the chance slots show the ball the player rolls. Registered with
// the sprite atlas when the game starts; painted when the atlas is first used.
#include <string>

namespace zelvo::game {

class BallIcons {
public:
    static constexpr int kCount = 12;
    static std::string Name(int index) { return "ball_" + std::to_string(index); }
};

}  // namespace zelvo::game
