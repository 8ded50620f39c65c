#pragma once
// The cut-scene skip button of the scene reference registry, as the two timeline components
// use it: shown with one run-time click listener (the earlier ones removed), and hidden.
#include <functional>

namespace zelvo::engine {
class Component;
}

namespace zelvo::game {

class CutSceneSkip {
public:
    // Shows the button and makes `onSkip` its only run-time click listener; reports (naming
    // `owner`) a registry without a button.
    static void Show(const engine::Component& owner, std::function<void()> onSkip);
    // Hides the button when the registry and its button are there. Never makes a registry: it
    // also runs while a scene unloads.
    static void Hide();
};

}  // namespace zelvo::game
