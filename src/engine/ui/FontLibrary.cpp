/*
 * Loads each font at its first request and hands out a pointer the library keeps owning.
 */
#include "engine/ui/FontLibrary.h"

#include <spdlog/spdlog.h>

namespace zelvo::engine {

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
    : paths_{std::move(regularPath), std::move(boldPath)} {}

const Font* FontLibrary::Get(int slot) {
    // Any slot other than 1 means regular.
    const int s = slot == 1 ? 1 : 0;
    if (!tried_[s]) {
        // Set before loading, so a failed font is neither retried nor logged again.
        tried_[s] = true;
        std::string error;
        fonts_[s] = Font::Load(paths_[s], error);
        if (!fonts_[s]) {
            spdlog::error("UI font: {} (option \"{}\"); texts in that style will not show", error,
                          s == 0 ? "font" : "font_bold");
        }
    }
    return fonts_[s].get();
}

}  // namespace zelvo::engine
