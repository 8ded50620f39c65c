#pragma once
// Reads the frame being drawn back from the GL and writes PNG files.
#include <string>

#include "engine/core/Bitmap.h"

namespace zelvo::engine {

class Screenshot {
public:
    // The current framebuffer (before the swap) as a bitmap, top row first.
    static Bitmap Capture(int width, int height);
    // False with `error` saying why (the path is in the message).
    static bool SavePng(const Bitmap& image, const std::string& path, std::string& error);
};

}  // namespace zelvo::engine
