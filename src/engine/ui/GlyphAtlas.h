#pragma once
// Glyphs rendered once per font, size and character and packed into one bitmap (white, the
// coverage in alpha) that every Text draws from. When the bitmap is full it starts over and
// reports the overflow, so that the UI module rebuilds the frame's quads with fresh positions.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Bitmap.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

class Font;

class GlyphAtlas {
public:
    struct Glyph {
        int width = 0, height = 0;     // pixels; 0 for blanks
        int xOffset = 0, yOffset = 0;  // from the pen position, y down
        float advance = 0.0f;
        Vec4 uv{0.0f};  // u0, v0 (upper-left), u1, v1
    };

    explicit GlyphAtlas(int size = 1024);

    const Glyph& Get(const Font& font, int fontSlot, int pixelSize, char32_t codepoint);
    const BitmapPtr& bitmap() const { return bitmap_; }
    // True once the atlas started over since the last call (and clears the flag).
    bool TakeOverflow();
    std::size_t glyphCount() const { return glyphs_.size(); }
    // Changes whenever the atlas starts over (texture positions handed out before are void).
    std::uint64_t generation() const { return generation_; }

private:
    void Reset();
    static std::uint64_t Key(int slot, int size, char32_t cp) {
        return (static_cast<std::uint64_t>(slot) << 56) ^ (static_cast<std::uint64_t>(size) << 32) ^
               cp;
    }

    BitmapPtr bitmap_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    bool overflow_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace zelvo::engine
