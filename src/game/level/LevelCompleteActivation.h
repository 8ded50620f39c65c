#pragma once
// The level-complete panel: marks the panel as opened and, on its button, runs the sequence
// from the complete panel to the piggy-bank mini-game that follows every completed level.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class AudioSource;
class GameObject;
}  // namespace zelvo::engine

namespace zelvo::game {

class LevelCompleteActivation : public engine::Component {
public:
    LevelCompleteActivation();

    engine::Ref<engine::GameObject> completePanel;
    engine::Ref<engine::GameObject> PingPongPanel;
    engine::Ref<engine::GameObject> PingPongGameObj;
    engine::Ref<engine::AudioSource> Audio;
    engine::detail::WaitAwaiter delayShort;  // one 0.5 s wait reused by every step

    void OnEnable() override;
    void OnClickNextPanelActive();
    void LoadInterAd();

private:
    engine::Task NextPanelSequence();
};

}  // namespace zelvo::game
