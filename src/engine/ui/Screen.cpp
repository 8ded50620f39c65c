#include "engine/ui/Screen.h"

#include <cstdio>

namespace zelvo::engine {

namespace {
// The one screen of the process; main thread only, like the window it mirrors.
struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};
ScreenSize& Size() {
    static ScreenSize size;
    return size;
}
}  // namespace

int Screen::width() { return Size().width; }
int Screen::height() { return Size().height; }

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    Size().width = width;
    Size().height = height;
}

bool Screen::ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace zelvo::engine
