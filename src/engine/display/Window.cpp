/*
 * Opens an SDL window with an OpenGL ES context, keeps Screen in step with its drawable size and
 * drains SDL's event queue. Open works in order from video subsystem to window to context to swap
 * interval; once the Window object exists, a failed step just returns and the destructor undoes
 * what was reached. Listeners are not stored here but passed to the current engine's WindowEvents
 * module.
 */
#include "engine/display/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/display/Screen.h"
#include "engine/display/WindowEvents.h"

namespace zelvo::engine {

namespace {
// Built on first use, so it is ready even for a caller in another file's static initializer. One
// title serves the whole process, not one per engine.
std::string& Title() {
    static std::string title = "zelvo engine";
    return title;
}
}  // namespace

const std::string& Window::title() { return Title(); }
void Window::SetTitle(std::string title) { Title() = std::move(title); }

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool vsync,
                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Created only after the init succeeded, so the destructor's SDL_QuitSubSystem always has an
    // init to match.
    std::unique_ptr<Window> w(new Window());
    // SDL falls back to an invisible "offscreen" driver when there is no display; a game
    // nobody can see is a failed start unless that driver was asked for explicitly.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        error = "no display (DISPLAY or WAYLAND_DISPLAY is not set or not reachable)";
        return nullptr;  // the destructor shuts the video subsystem down again
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        // The message is copied before the return, because the destructor makes further SDL calls
        // that could replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL ES 3.0: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    // A created context is not proof of its version. "OpenGL ES 3.2" gives major 3 and passes; a
    // desktop string such as "4.6.0" does not match the prefix and is refused.
    if (!version || std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3) {
        error = std::string("no OpenGL ES 3.0 (the driver offers \"") +
                (version ? version : "nothing") + "\")";
        return nullptr;
    }
    // Records what the driver granted, not what was asked: it stays false when the swap interval
    // is refused.
    w->vsync_ = vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    w->UpdateSize();
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for, and the video subsystem last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // Screen ignores a size that is not positive, so it keeps its last usable one while width_ and
    // height_ take whatever SDL reports.
    Screen::SetSize(width_, height_);  // the UI lays out for the real drawable
}

void Window::PumpEvents(const EventListener& forward) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            if (Engine* engine = Engine::CurrentOrNull()) engine->Quit();
        } else if (event.type == SDL_WINDOWEVENT &&
                   (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            UpdateSize();
        }
        // Comes after the handling above, so a listener that gets a resize already sees the new
        // size. Quit events are forwarded too.
        if (forward) forward(event);
    }
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

int Window::AddEventListener(EventListener listener) {
    Engine* engine = Engine::CurrentOrNull();
    WindowEvents* events = engine ? engine->GetModule<WindowEvents>() : nullptr;
    // 0 means nothing was registered. Real ids start at 1, so passing 0 to RemoveEventListener
    // removes nothing.
    return events ? events->AddListener(std::move(listener)) : 0;
}

void Window::RemoveEventListener(int id) {
    Engine* engine = Engine::CurrentOrNull();
    if (WindowEvents* events = engine ? engine->GetModule<WindowEvents>() : nullptr)
        events->RemoveListener(id);
}

}  // namespace zelvo::engine
