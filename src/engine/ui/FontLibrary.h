#pragma once
// The fonts of the UI (regular and bold, from the engine options "font" and "font_bold",
// DejaVu Sans by default) and their shared glyph atlas. Fonts load on first use; a font that
// cannot be loaded is reported once and its texts draw nothing.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace zelvo::engine {

class FontLibrary {
public:
    static constexpr const char* kDefaultRegular =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBold =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontLibrary(std::string regularPath, std::string boldPath);

    // slot 0 regular, 1 bold; null when the file does not load.
    const Font* Get(int slot);
    GlyphAtlas& atlas() { return atlas_; }

private:
    std::string paths_[2];
    std::unique_ptr<Font> fonts_[2];
    bool tried_[2] = {false, false};
    GlyphAtlas atlas_;
};

}  // namespace zelvo::engine
