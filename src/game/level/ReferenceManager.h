#pragma once
// The scene reference registry (a scene singleton): the panels and control sets that the
// in-game UI manager, the level activator, the timed finish and the timeline manager reach.
// It only holds references; it has no behaviour of its own.
#include <vector>

#include "engine/core/Singleton.h"

namespace zelvo::engine {
class Button;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class ReferenceManager : public engine::SimpleSingleton<ReferenceManager> {
public:
    // Player templates that Activity.SpawnPlayer(index) copies.
    std::vector<engine::Ref<engine::GameObject>> players;
    engine::Ref<engine::GameObject> completePanel;
    engine::Ref<engine::GameObject> failedPanel;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> gamePlayPanel;
    // Race control set.
    engine::Ref<engine::GameObject> RCCCamera;
    engine::Ref<engine::GameObject> RCCCanvas;
    engine::Ref<engine::GameObject> RCCPlayer;
    // Starter control set.
    engine::Ref<engine::GameObject> StarterPlayer;
    engine::Ref<engine::GameObject> StarterCamera;
    engine::Ref<engine::GameObject> StarterFollowCamera;
    engine::Ref<engine::GameObject> StarterCanvas;
    engine::Ref<engine::Text> timerText;             // countdown of the timed finish
    engine::Ref<engine::Button> cutSceneSkipButton;  // shown by the timeline manager
};

}  // namespace zelvo::game
