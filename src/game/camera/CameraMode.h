#pragma once
// `mode`: which framing the follow camera's physics-step follow uses. The shop panels switch
// it through SmoothFollow's mode operations; scene files may name the values.
namespace zelvo::game {

enum class mode { GamePlay = 0, BallSelection = 1, WorldSelection = 2, ParticlesSelection = 3 };

}  // namespace zelvo::game
