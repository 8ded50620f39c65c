/*
 * Turns a label's UTF-8 content into textured glyph quads for the draw context. Populate decodes
 * the text, LayOut breaks it into measured lines, and each glyph is fetched from the shared atlas
 * and placed in the label's local space. The quads stay in layout_ and are reused while
 * LayoutCurrent finds their inputs unchanged. Colour and effect are applied while emitting, so
 * changing them costs no new layout.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace zelvo::engine {

namespace {
// The numbers must match the enumerators' values. For TextAnchor they also run row by row, three
// to a row, which Populate relies on to split an anchor into row and column.
const bool kEnumNames = [] {
    EnumNames::Register(typeid(TextAnchor), {{"UpperLeft", 0},
                                             {"UpperCenter", 1},
                                             {"UpperRight", 2},
                                             {"MiddleLeft", 3},
                                             {"MiddleCenter", 4},
                                             {"MiddleRight", 5},
                                             {"LowerLeft", 6},
                                             {"LowerCenter", 7},
                                             {"LowerRight", 8}});
    EnumNames::Register(typeid(Text::FontStyle), {{"Normal", 0}, {"Bold", 1}});
    EnumNames::Register(typeid(Text::HorizontalWrapMode), {{"Wrap", 0}, {"Overflow", 1}});
    EnumNames::Register(typeid(Text::Effect), {{"None", 0}, {"Shadow", 1}, {"Outline", 2}});
    return true;
}();

// Measures at the baked pixel size and scales back to canvas units. A font size of 40 at canvas
// scale 1.26 bakes at 50 pixels, so k is 0.8 and an advance of 20 pixels counts as 16 units.
struct Metrics {
    const Font* font;
    float px;  // baked size in pixels
    float k;   // canvas units per baked pixel
    float Advance(char32_t c) const { return font->Advance(c, px) * k; }
    float Kern(char32_t a, char32_t b) const { return font->Kerning(a, b, px) * k; }
};

float Width(const Metrics& m, const std::u32string& s) {
    float w = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        w += m.Advance(s[i]);
        if (i + 1 < s.size()) w += m.Kern(s[i], s[i + 1]);
    }
    return w;
}

// Splits at newlines and, when wrapping, at spaces before the width runs out (a word longer
// than the width is split between characters).
std::vector<Text::Line> LayOut(const Metrics& m, const std::u32string& text, bool wrap,
                               float maxWidth) {
    std::vector<Text::Line> lines;
    std::u32string current;
    // Ends the current line. Trailing spaces go before the width is measured, so they do not push
    // centred or right-aligned text aside.
    auto flush = [&] {
        while (!current.empty() && current.back() == U' ') current.pop_back();
        lines.push_back({current, Width(m, current)});
        current.clear();
    };
    std::size_t i = 0;
    // Runs one step past the last character so that the final line is flushed too: "a\n" gives "a"
    // and an empty line.
    while (i <= text.size()) {
        if (i == text.size() || text[i] == U'\n') {
            flush();
            ++i;
            if (i > text.size()) break;
            continue;
        }
        if (text[i] == U'\r') {
            ++i;
            continue;
        }
        // Next word (with its leading spaces).
        std::size_t j = i;
        while (j < text.size() && text[j] == U' ') ++j;
        while (j < text.size() && text[j] != U' ' && text[j] != U'\n') ++j;
        const std::u32string word = text.substr(i, j - i);
        // The joined string is measured whole, so kerning across the seam counts. A width of zero
        // or less turns wrapping off.
        if (!wrap || maxWidth <= 0.0f || Width(m, current + word) <= maxWidth) {
            current += word;
        } else if (!current.empty()) {
            flush();
            std::size_t start = word.find_first_not_of(U' ');
            current = start == std::u32string::npos ? std::u32string() : word.substr(start);
        } else {
            current = word;
        }
        // A single word wider than the line breaks between characters.
        while (wrap && maxWidth > 0.0f && current.size() > 1 && Width(m, current) > maxWidth) {
            // At least one character is taken per pass, so the loop ends even when a single glyph
            // is wider than the line. With unkerned 10-unit characters and a width of 35, a word
            // of eight splits into 3, 3 and 2; the last piece stays in current, where following
            // words can join it.
            std::size_t fit = 1;
            while (fit < current.size() && Width(m, current.substr(0, fit + 1)) <= maxWidth) ++fit;
            const std::u32string rest = current.substr(fit);
            current.resize(fit);
            flush();
            current = rest;
        }
        i = j;
    }
    if (text.empty()) lines.clear();
    return lines;
}
}  // namespace

ZELVO_COMPONENT(Text, Graphic) {
    ZELVO_FIELD_AS("text", content);
    ZELVO_FIELDS(fontSize, alignment, fontStyle, lineSpacing, horizontalOverflow, effect,
                 effectColor, effectDistance);
    ZELVO_OPS(SetText);
}

Text::Text() {
    color = Color(0.196f, 0.196f, 0.196f, 1.0f);
    raycastTarget = false;
}

// The lead byte tells how many continuation bytes follow, and each of those adds six bits: E2 82
// AC starts as 2, becomes 130, then 8364, which is U+20AC.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra && ok; ++k) {
            ok = i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            if (ok) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is given up, so a valid character right after it survives: C3 41
            // reads as U+FFFD and then A.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Floats are compared exactly, and the canvas scale enters only through the rounded pixelSize. A
// new field that moves or reshapes glyphs must be added here and where Populate stores the inputs,
// or stale quads stay on screen.
bool Text::LayoutCurrent(int pixelSize, const UiRect& rect, std::uint64_t generation) const {
    const Layout& l = layout_;
    return l.valid && l.content == content && l.fontSize == fontSize && l.pixelSize == pixelSize &&
           l.rect.x == rect.x && l.rect.y == rect.y && l.rect.width == rect.width &&
           l.rect.height == rect.height && l.alignment == alignment && l.fontStyle == fontStyle &&
           l.wrap == horizontalOverflow && l.lineSpacing == lineSpacing &&
           l.atlasGeneration == generation;
}

void Text::Populate(UiDrawContext& ctx) {
    if (content.empty() || fontSize <= 0 || !ctx.fonts()) return;
    const Color c = DrawColor(ctx);
    if (c.a <= 0.0f) return;
    const int slot = fontStyle == FontStyle::Bold ? 1 : 0;
    const Font* font = ctx.fonts()->Get(slot);
    if (!font) return;
    GlyphAtlas& atlas = ctx.fonts()->atlas();
    // Bake at the size the text shows on screen so glyphs stay crisp at any resolution.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * ctx.canvasScale)));
    const UiRect& r = ctx.rect;
    // Read before any glyph is fetched: if fetching makes the atlas start over, quads placed
    // earlier hold coordinates of the old one, and the comparison at the end reveals it.
    const std::uint64_t generation = atlas.generation();
    if (!LayoutCurrent(px, r, generation)) {
        layout_ = Layout{};
        const Metrics m{font, static_cast<float>(px), static_cast<float>(fontSize) / px};
        const std::vector<Line> lines =
            LayOut(m, DecodeUtf8(content), horizontalOverflow == HorizontalWrapMode::Wrap, r.width);
        const float ascent = font->Ascent(m.px) * m.k;
        const float descent = font->Descent(m.px) * m.k;
        const float lineHeight = (ascent - descent + font->LineGap(m.px) * m.k) * lineSpacing;
        // Line spacing acts between baselines only. With ascent 30, descent -10, no gap, spacing
        // 1.5 and three lines, a line step is 60 and the block is 40 + 120 = 160 high.
        const float blockHeight =
            ascent - descent +
            lineHeight * static_cast<float>(lines.empty() ? 0 : lines.size() - 1);
        const int a = static_cast<int>(alignment);
        const int row = a / 3, col = a % 3;
        const float top = row == 0   ? r.yMax()
                          : row == 1 ? r.center().y + blockHeight * 0.5f
                                     : r.yMin() + blockHeight;
        float baseline = top - ascent;
        for (const Line& line : lines) {
            float pen = col == 0   ? r.xMin()
                        : col == 1 ? r.center().x - line.width * 0.5f
                                   : r.xMax() - line.width;
            for (std::size_t i = 0; i < line.chars.size(); ++i) {
                const char32_t ch = line.chars[i];
                const GlyphAtlas::Glyph& g = atlas.Get(*font, slot, px, ch);
                if (g.width > 0) {
                    const float x0 = pen + g.xOffset * m.k;
                    // yOffset counts pixels downwards while local y points up, so -20 at k 0.8
                    // puts the glyph's top 16 units above the baseline.
                    const float y1 = baseline - g.yOffset * m.k;
                    layout_.quads.push_back(
                        {{x0, y1 - g.height * m.k, g.width * m.k, g.height * m.k}, g.uv});
                }
                pen += g.advance * m.k;
                if (i + 1 < line.chars.size()) pen += m.Kern(ch, line.chars[i + 1]);
            }
            baseline -= lineHeight;
        }
        layout_.content = content;
        layout_.fontSize = fontSize;
        layout_.pixelSize = px;
        layout_.rect = r;
        layout_.alignment = alignment;
        layout_.fontStyle = fontStyle;
        layout_.wrap = horizontalOverflow;
        layout_.lineSpacing = lineSpacing;
        layout_.atlasGeneration = generation;
        // A full atlas started over while these glyphs were placed: lay out again next time.
        layout_.valid = atlas.generation() == generation;
    }

    const BitmapPtr& texture = atlas.bitmap();
    auto emit = [&](const Vec2& offset, const Color& color) {
        for (const GlyphQuad& q : layout_.quads) {
            ctx.AddRect({q.rect.x + offset.x, q.rect.y + offset.y, q.rect.width, q.rect.height},
                        q.uv, color, texture);
        }
    };
    // Effect copies go first because the list is drawn back to front, so the text itself lands on
    // top.
    if (effect != Effect::None) {
        Color ec = effectColor;
        // The effect fades with the text: 0.5 under a text alpha of 0.5 leaves 0.25.
        ec.a *= c.a;
        if (effect == Effect::Shadow) {
            emit(effectDistance, ec);
        } else {
            const Vec2 d = glm::abs(effectDistance);
            for (const Vec2 o :
                 {Vec2(d.x, d.y), Vec2(-d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, -d.y)})
                emit(o, ec);
        }
    }
    emit(Vec2(0.0f), c);
}

}  // namespace zelvo::engine
