/*
 * Reads pixels from the bound GL framebuffer into a Bitmap and encodes bitmaps as PNG through
 * stb_image_write. Both steps rely on tightly packed RGBA rows, four bytes a pixel, and Capture
 * needs a current GL context.
 */
#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <cerrno>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace zelvo::engine {

Bitmap Screenshot::Capture(int width, int height) {
    Bitmap image(width, height);
    std::vector<std::uint8_t> rows(image.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows run bottom to top.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // With a height of 4, image row 0 takes GL row 3 and image row 3 takes GL row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * stride],
                    &rows[static_cast<std::size_t>(height - 1 - y) * stride], stride);
    }
    // Blending can leave any alpha in the framebuffer; forcing 255 keeps the saved picture opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Screenshot::SavePng(const Bitmap& image, const std::string& path, std::string& error) {
    // Cleared so that an old error is not reported as the reason for this failure.
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        error = "cannot write the screenshot \"" + path + "\"" +
                (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace zelvo::engine
