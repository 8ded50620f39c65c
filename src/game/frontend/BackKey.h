#pragma once
// The device's back key (Escape on the desktop) for one scene: it closes the first open panel
// of `closeFirst` by pressing its close button, and otherwise runs `onBack`, which leads one
// step back up the scene chain.
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"

namespace zelvo::engine {
class Button;
}

namespace zelvo::game {

class BackKey : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> closeFirst;  // close buttons, topmost first
    // Pressed (when shown) if no panel was closed and the level is in play (the ball control
    // has started play): the pause button, so the key pauses a running level.
    engine::Ref<engine::Button> inPlay;
    engine::ActionList onBack;

    void Back();  // what the key does (also bindable)
    void Update() override;
};

}  // namespace zelvo::game
