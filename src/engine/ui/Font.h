#pragma once
// A TrueType font file read with stb_truetype: metrics and glyph coverage bitmaps. Sizes are
// em sizes in pixels (the font size of a Text, in screen pixels).
#include <memory>
#include <string>
#include <vector>

namespace zelvo::engine {

class Font {
public:
    struct GlyphImage {
        int width = 0, height = 0;
        int xOffset = 0, yOffset = 0;         // from the pen position on the baseline, y down
        float advance = 0.0f;                 // pixels
        std::vector<unsigned char> coverage;  // width * height
    };

    // Null with `error` set when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();

    const std::string& path() const { return path_; }
    // Line metrics at an em size in pixels.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // negative: below the baseline
    float LineGap(float pixelSize) const;
    float Advance(char32_t codepoint, float pixelSize) const;
    float Kerning(char32_t a, char32_t b, float pixelSize) const;
    bool HasGlyph(char32_t codepoint) const;
    GlyphImage Render(char32_t codepoint, float pixelSize) const;

private:
    Font() = default;
    float Scale(float pixelSize) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

}  // namespace zelvo::engine
