/*
 * Caches rendered glyphs in one bitmap, packed left to right in rows called shelves. Get returns a
 * stored glyph or renders and places a new one; when the bitmap is full it starts over through
 * Reset. Texture coordinates from before a reset are then stale, which generation_ and
 * TakeOverflow let callers detect.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace zelvo::engine {

GlyphAtlas::GlyphAtlas(int size) : bitmap_(std::make_shared<Bitmap>(size, size)) { Reset(); }

void GlyphAtlas::Reset() {
    glyphs_.clear();
    std::fill(bitmap_->rgba.begin(), bitmap_->rgba.end(), 0);
    // White everywhere so that filtering at glyph edges blends coverage, never colour.
    for (std::size_t i = 0; i < bitmap_->rgba.size(); i += 4) {
        bitmap_->rgba[i] = bitmap_->rgba[i + 1] = bitmap_->rgba[i + 2] = 255;
    }
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    bitmap_->version++;
    ++generation_;
}

// Reading clears the flag, so each overflow is reported once.
bool GlyphAtlas::TakeOverflow() {
    const bool o = overflow_;
    overflow_ = false;
    return o;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Font& font, int fontSlot, int pixelSize,
                                         char32_t codepoint) {
    const std::uint64_t key = Key(fontSlot, pixelSize, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const Font::GlyphImage img = font.Render(codepoint, static_cast<float>(pixelSize));
    Glyph g;
    g.width = img.width;
    g.height = img.height;
    g.xOffset = img.xOffset;
    g.yOffset = img.yOffset;
    g.advance = img.advance;
    const int size = bitmap_->width;
    if (g.width > 0 && g.height > 0) {
        if (g.width + 2 > size || g.height + 2 > size) {  // larger than the whole atlas
            // Stored as an empty glyph, so it keeps its advance and is not rendered again.
            g.width = g.height = 0;
            return glyphs_.emplace(key, g).first->second;
        }
        // The extra pixel keeps neighbours apart. In a 512 wide atlas, penX_ 500 and width 20 need
        // 521, so the glyph moves to a new shelf.
        if (penX_ + g.width + 1 > size) {  // next shelf
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + g.height + 1 > size) {
            // The glyph now surely fits at (1, 1), as the size check above left room for both
            // margins.
            Reset();
            overflow_ = true;
        }
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                bitmap_->Pixel(penX_ + x, penY_ + y)[3] =
                    img.coverage[static_cast<std::size_t>(y) * g.width + x];
            }
        }
        const float inv = 1.0f / size;
        g.uv = Vec4(penX_ * inv, penY_ * inv, (penX_ + g.width) * inv, (penY_ + g.height) * inv);
        penX_ += g.width + 1;
        rowHeight_ = std::max(rowHeight_, g.height);
        bitmap_->version++;
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace zelvo::engine
