#pragma once
// Pumps the window's SDL events at the very start of the frame (module order 50, before the
// input module at 100), so SDL_PollEvent runs exactly once per frame, and forwards each
// event to the registered listeners. Does nothing headless (there is no window).
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/Window.h"

namespace zelvo::engine {

class WindowEvents : public EngineModule {
public:
    explicit WindowEvents(Engine& engine) : engine_(engine) {}
    void OnInputPoll() override;

    int AddListener(Window::EventListener listener);
    void RemoveListener(int id);
    void Dispatch(const SDL_Event& event);

private:
    Engine& engine_;
    std::vector<std::pair<int, Window::EventListener>> listeners_;
    int nextId_ = 1;
};

}  // namespace zelvo::engine
