#pragma once
// The game's music loops, composed in code: a four-bar chord progression on soft pads with
// bass, a lead melody, arpeggios and light percussion, rendered to a seamless stereo loop.
#include <vector>

namespace zelvo::game {

class MusicComposer {
public:
    static constexpr int kRate = 32000;  // soft music; keeps synthesis and memory small
    enum class Piece { Menu, Level1, Level2, Level3 };

    // Exact loop length in seconds (a whole number of frames).
    static float Length(Piece piece);
    // Interleaved stereo, Length(piece) seconds.
    static std::vector<float> Render(Piece piece);
};

}  // namespace zelvo::game
