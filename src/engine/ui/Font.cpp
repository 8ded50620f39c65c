/*
 * Loads a TrueType file into memory and answers metric and bitmap queries from it through
 * stb_truetype. Load is the only way to obtain a font, so the other methods can rely on a parsed
 * impl_. They convert the file's font units to pixels through Scale. The macro must precede the
 * include and be defined in just one source file, or the library's functions would be defined
 * twice at link time.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace zelvo::engine {

// info keeps a pointer into data, so the bytes must stay unchanged for as long as the font lives.
// Moving the owning unique_ptr leaves them in place.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the font file \"" + path + "\"";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file gets -1 at once, since the library would read header bytes from the buffer.
    // Index 0 picks the first font of a collection.
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        error = "\"" + path + "\" is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    std::unique_ptr<Font> font(new Font());
    font->impl_ = std::move(impl);
    font->path_ = path;
    return font;
}

// Pixels per font unit: in a font with 2048 units per em, size 32 gives 1/64, so an advance of
// 1024 units becomes 16 pixels.
float Font::Scale(float pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

float Font::Ascent(float px) const { return impl_->ascent * Scale(px); }
float Font::Descent(float px) const { return impl_->descent * Scale(px); }
float Font::LineGap(float px) const { return impl_->lineGap * Scale(px); }

float Font::Advance(char32_t cp, float px) const {
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &advance, &lsb);
    return advance * Scale(px);
}

// The result is added to the advance of `a`; a negative value pulls the pair together.
float Font::Kerning(char32_t a, char32_t b, float px) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
           Scale(px);
}

bool Font::HasGlyph(char32_t cp) const {
    // Glyph index 0 is the font's missing-glyph shape.
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

Font::GlyphImage Font::Render(char32_t cp, float px) const {
    GlyphImage g;
    const float s = Scale(px);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), s, s, &x0, &y0, &x1, &y1);
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.xOffset = x0;
    // The box is relative to the baseline with y down, so yOffset is negative for a glyph that
    // rises above it.
    g.yOffset = y0;
    g.advance = Advance(cp, px);
    // A space has an empty box: it keeps its advance but gets no coverage.
    if (g.width > 0 && g.height > 0) {
        g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
        stbtt_MakeCodepointBitmap(&impl_->info, g.coverage.data(), g.width, g.height, g.width, s, s,
                                  static_cast<int>(cp));
    }
    return g;
}

}  // namespace zelvo::engine
