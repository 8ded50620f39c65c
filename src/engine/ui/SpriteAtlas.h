#pragma once
// The UI's pictures, painted by code into one atlas bitmap per process: shapes (circle,
// ring, rounded rectangle for sliced panels, square, glow), icons (coin, skip arrow, star,
// lock, tick, heart, gear, gift, pause, play, arrows, chevrons, close, plus, video, speaker,
// music note, home, restart), and the pictures a game registers (its own content, such as
// the shop's balls). Icons are white so that an Image's colour tints them; coin and gift
// carry colour. Every picture has its cell from the start, but is painted only when first
// drawn (or when the whole bitmap is read), and the window paints the rest a little each
// frame after the first: a process starts without paying for pictures it does not show.
// Main thread only, like all UI.
#include <deque>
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

    // The picture by name (its place in the atlas; it may not be painted yet).
    const Sprite* Find(std::string_view name) const;
    // The atlas with every picture painted.
    const BitmapPtr& bitmap() const;
    // The atlas with at least `sprite` painted: what drawing one picture needs.
    const BitmapPtr& BitmapFor(const Sprite& sprite) const;
    // Paints pictures not yet painted for about `budgetSeconds`; false once all are.
    bool PaintSome(double budgetSeconds) const;
    float PaintedFraction() const;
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
    void ClearFrame(int cx, int cy) const;
    void Paint(std::size_t sprite) const;

    BitmapPtr bitmap_;
    std::deque<Sprite> sprites_;         // a deque: Images keep pointers while games add pictures
    std::vector<Painter> painters_;      // by sprite
    mutable std::vector<bool> painted_;  // by sprite
    mutable std::size_t unpainted_ = 0;
    mutable std::size_t nextToPaint_ = 0;  // every sprite before it is painted
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace zelvo::engine
