#pragma once
// A CPU-side RGBA8 picture shared between producers (sprite atlas, font atlas, procedural
// textures, the video player) and the renderer, which re-uploads it when `version` changes.
#include <cstdint>
#include <memory>
#include <vector>

namespace zelvo::engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
    std::uint64_t version = 1;       // bump after changing pixels
    bool linearFilter = true;
    bool repeat = false;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* Pixel(int x, int y) {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace zelvo::engine
