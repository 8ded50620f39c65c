#include "engine/render/FpsOverlay.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// A public-domain header of static functions; not all of them are used here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace zelvo::engine {
namespace {

constexpr float kScale = 2.0f;  // stb_easy_font draws ~7 px tall glyphs; doubled to read

// Appends the glyph quads of `text` with its top-left at (x, y).
void AddText(UiDrawList& list, const std::string& text, float x, float y, const Color& color) {
    std::vector<char> buffer(text.size() * 300 + 300);
    std::string copy = text;
    const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(),
                                          static_cast<int>(buffer.size()));
    // Each vertex: x, y, z floats and 4 colour bytes (16 bytes); 4 vertices per quad.
    const auto* v = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
        const float* a = v + static_cast<std::ptrdiff_t>(q) * 16;      // first vertex
        const float* c = v + static_cast<std::ptrdiff_t>(q) * 16 + 8;  // opposite corner
        UiQuad& quad = list.Add();
        quad.x0 = x + a[0] * kScale;
        quad.y0 = y + a[1] * kScale;
        quad.x1 = x + c[0] * kScale;
        quad.y1 = y + c[1] * kScale;
        quad.color = color;
    }
}

}  // namespace

void FpsOverlay::Tick(float realSeconds) {
    windowSeconds_ += realSeconds;
    ++windowFrames_;
    if (windowSeconds_ >= 0.5f || fps_ == 0.0f) {
        fps_ = windowSeconds_ > 0.0f ? windowFrames_ / windowSeconds_ : 0.0f;
        ms_ = windowFrames_ > 0 ? windowSeconds_ * 1000.0f / windowFrames_ : 0.0f;
        windowSeconds_ = 0.0f;
        windowFrames_ = 0;
    }
}

std::string FpsOverlay::CounterText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f FPS", fps_);
    return text;
}

std::string FpsOverlay::LabelText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms_);
    return text;
}

void FpsOverlay::BuildQuads(UiDrawList& list) const {
    const std::string counter = CounterText();
    const std::string label = LabelText();
    const float width =
        static_cast<float>(std::max(stb_easy_font_width(const_cast<char*>(counter.c_str())),
                                    stb_easy_font_width(const_cast<char*>(label.c_str())))) *
            kScale +
        16.0f;
    UiQuad& panel = list.Add();
    panel.x0 = 6;
    panel.y0 = 6;
    panel.x1 = 6 + width;
    panel.y1 = 6 + 44;
    panel.color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    const Color good{0.55f, 1.0f, 0.55f, 1.0f}, poor{1.0f, 0.55f, 0.45f, 1.0f};
    AddText(list, counter, 14, 12, fps_ >= 55.0f ? good : poor);
    AddText(list, label, 14, 30, Color(1.0f, 1.0f, 1.0f, 0.9f));
}

}  // namespace zelvo::engine
