#pragma once
// The UI's pictures, painted by code once per process into one atlas bitmap: shapes (circle,
// ring, rounded rectangle for sliced panels, square, glow), icons (coin, skip arrow, star,
// lock, tick, heart, gear, gift, pause, play, arrows, chevrons, close, plus, video, speaker,
// music note, home, restart), and the pictures a game registers (its own content, such as
// the shop's balls). Icons are white so that an Image's colour tints them; coin and gift
// carry colour.
#include <functional>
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

    using Painter = std::function<void(class SpritePainter&)>;
    // Adds a picture by name, painted into a cell of its own (a name already taken is
    // painted again and found under the new picture). Before the atlas is first used the
    // picture waits for it (games register from static initialisers); later it is painted at
    // once. A full atlas logs the name it had no room for.
    static void Register(std::string name, Painter paint);

    static constexpr int kCell = 128;
    static constexpr int kSize = 1024;

private:
    SpriteAtlas();
    void Build();
    void Add(const std::string& name, const Painter& paint, int inset = 0, float border = 0.0f);
    static SpriteAtlas*& Built();

    int next_ = 0;  // the next free cell
    void ClearFrame(int cx, int cy);

    BitmapPtr bitmap_;
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace zelvo::engine
