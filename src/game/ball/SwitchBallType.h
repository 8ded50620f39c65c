#pragma once
// The player ball's form: the shop ball, the metal form or the paper form. The level manager
// keeps the current one in `BallType`; ball switch gates write it and the respawn reads it.
namespace zelvo::game {

enum class SwitchBallType { Origional = 0, MetalBall = 1, PaperBall = 2 };

}  // namespace zelvo::game
