#pragma once
// Pumps the window's SDL events at the very start of the frame (module order 60, before the
// input module at 100), so SDL_PollEvent runs exactly once per frame, and forwards each
// event to the registered listeners. The renderer attaches the window it opens; headless
// there is none and this does nothing.
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/display/Window.h"

namespace zelvo::engine {

class WindowEvents : public EngineModule {
public:
    explicit WindowEvents(Engine& engine) : engine_(engine) {}
    void OnInputPoll() override;
    void Attach(Window* window) { window_ = window; }

    int AddListener(Window::EventListener listener);
    void RemoveListener(int id);
    void Dispatch(const SDL_Event& event);

private:
    Engine& engine_;
    Window* window_ = nullptr;  // owned by the renderer, which detaches it before closing
    std::vector<std::pair<int, Window::EventListener>> listeners_;
    int nextId_ = 1;
};

}  // namespace zelvo::engine
