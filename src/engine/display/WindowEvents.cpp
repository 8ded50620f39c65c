/*
 * Registers itself as an engine module that pumps the attached window on each input poll and hands
 * every event to the listeners, in the order they were added.
 */
#include "engine/display/WindowEvents.h"

#include "engine/core/Engine.h"

namespace zelvo::engine {
namespace {
[[maybe_unused]] const bool kRegistered = ModuleRegistry::Register(
    60, "window_events", [](Engine& engine) -> std::unique_ptr<EngineModule> {
        return std::make_unique<WindowEvents>(engine);
    });
}  // namespace

void WindowEvents::OnInputPoll() {
    if (window_) window_->PumpEvents([this](const SDL_Event& event) { Dispatch(event); });
}

int WindowEvents::AddListener(Window::EventListener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void WindowEvents::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void WindowEvents::Dispatch(const SDL_Event& event) {
    // A copy: a listener may add or remove listeners while it runs.
    const auto listeners = listeners_;
    // A listener removed by an earlier one still gets this event; one added meanwhile first hears
    // the next.
    for (const auto& [id, listener] : listeners) listener(event);
}

}  // namespace zelvo::engine
