#pragma once
// Settings of a tween: how it loops, when it advances, how it rotates.

namespace zelvo::engine {

// Restart jumps back to the start each cycle; Yoyo runs every other cycle backwards (an even
// number of cycles ends at the start); Incremental continues from where the last cycle ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Normal: once per frame, after the frame's tasks. Fixed: in every physics step, before the
// simulation (tweens that move bodies).
enum class UpdateType { Normal, Fixed };

// Fast: the shortest way to the target orientation. FastBeyond360: the Euler angles are
// interpolated as numbers, so 0 -> 720 turns twice.
enum class RotateMode { Fast, FastBeyond360 };

}  // namespace zelvo::engine
