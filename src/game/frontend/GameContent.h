#pragma once
// The game's own content, handed to the engine when the program starts: its sound effects
// and music loops (by name, for scene files) and the window title. (The shop's ball icons
// register themselves: game/shop/BallIcons.) The engine knows none of it.
namespace zelvo::game {

class GameContent {
public:
    // Registers everything once; later calls do nothing.
    static void Register();

    static constexpr const char* kWindowTitle = "Zelvo Ball";
};

}  // namespace zelvo::game
