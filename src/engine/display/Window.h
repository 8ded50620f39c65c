#pragma once
// The game's SDL2 window with its OpenGL ES 3.0 context. The Renderer opens it (never in
// headless runs). Owns the SDL event pump: WindowEvents drains it once a frame, handles
// quit and resize here, and forwards every event to the listeners (the input module).
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace zelvo::engine {

class Window {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    // Opens a resizable window of `width` x `height` with a GL ES 3.0 context made current.
    // Null with `error` set when there is no display or no GL ES 3.0.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool vsync,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    bool vsync() const { return vsync_; }
    SDL_Window* sdlWindow() const { return window_; }

    // Drains SDL's queue: quit asks the engine to stop, size changes are recorded, and
    // every event goes to `forward`.
    void PumpEvents(const EventListener& forward);
    void Swap();

    // The title windows open with; the game sets its own name when the program starts.
    static const std::string& title();
    static void SetTitle(std::string title);

    // Listeners of the current engine's window events (kept by the WindowEvents module, so
    // they can register before the window exists). Returns an id for removal.
    static int AddEventListener(EventListener listener);
    static void RemoveEventListener(int id);

private:
    Window() = default;
    void UpdateSize();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0;
    int height_ = 0;
    bool vsync_ = false;
};

}  // namespace zelvo::engine
