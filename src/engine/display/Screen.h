#pragma once
// The size of the screen the window, the renderer and the UI share, in pixels, kept per
// engine. The window sets it when it opens (and on resize); headless runs take it from the
// engine option "window" ("540x960" when absent).
#include <string>

namespace zelvo::engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // "WxH" to a size; false (and the outputs untouched) when the text is not of that form.
    static bool ParseSize(const std::string& text, int& width, int& height);

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
};

}  // namespace zelvo::engine
