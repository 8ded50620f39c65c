#pragma once
// A label: UTF-8 text in a font size (canvas units), aligned in its rectangle, wrapped at its
// width unless told to overflow, with an optional shadow or outline for readability over the
// 3D view. Glyphs come from the UI module's glyph atlas at the screen size they show at.
// Texts do not catch pointers by default (raycastTarget false), so a label never hides the
// button under it nor blocks steering.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace zelvo::engine {

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class Effect { None, Shadow, Outline };

    Text();

    std::string content;  // scene field "text"; use text() / SetText()
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Effect effect = Effect::None;
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance{2.0f, -2.0f};  // canvas units; the outline uses |x|, |y|

    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }

    void Populate(UiDrawContext& ctx) override;

    // One laid-out line: its characters and width in canvas units.
    struct Line {
        std::u32string chars;
        float width = 0.0f;
    };

private:
    // The glyph quads of the last layout, kept while nothing that shapes them changes.
    struct GlyphQuad {
        UiRect rect;
        Vec4 uv;
    };
    struct Layout {
        bool valid = false;
        std::string content;
        int fontSize = 0, pixelSize = 0;
        UiRect rect;
        TextAnchor alignment{};
        FontStyle fontStyle{};
        HorizontalWrapMode wrap{};
        float lineSpacing = 0.0f;
        std::uint64_t atlasGeneration = 0;
        std::vector<GlyphQuad> quads;
    };
    bool LayoutCurrent(int pixelSize, const UiRect& rect, std::uint64_t generation) const;
    Layout layout_;
};

// UTF-8 to code points; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace zelvo::engine
