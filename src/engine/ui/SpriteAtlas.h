#pragma once
// The UI's pictures, painted by code once per process into one atlas bitmap: shapes (circle,
// ring, rounded rectangle for sliced panels, square, glow), icons (coin, skip arrow, star,
// lock, tick, heart, gear, gift, pause, play, arrows, chevrons, close, plus, video, speaker,
// music note, home, restart) and one ball icon per shop colour ("ball_0" ... "ball_11").
// Icons are white so that an Image's colour tints them; coin, gift and balls carry colour.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

namespace zelvo::engine {

class SpriteAtlas {
public:
    static const SpriteAtlas& Default();

    const Sprite* Find(std::string_view name) const;
    const BitmapPtr& bitmap() const { return bitmap_; }
    std::vector<std::string> names() const;

    // Colours of the shop's balls, index = ball index ("ball_<i>").
    static const std::vector<Color>& BallColors();

    static constexpr int kCell = 128;
    static constexpr int kSize = 1024;

private:
    SpriteAtlas();
    void Build();

    BitmapPtr bitmap_;
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace zelvo::engine
