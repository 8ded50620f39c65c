#include "engine/display/Screen.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace zelvo::engine {

namespace {
// The current engine's screen; main thread only, like the window it mirrors.
struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};
ScreenSize& Size() {
    static ScreenSize noEngine;  // no engine runs: the defaults, and nothing kept
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return noEngine = ScreenSize{};
    return engine->Local<ScreenSize>();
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
