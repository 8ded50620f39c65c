#pragma once
// The timeline hook (a scene singleton): timeline signals start the race view of the level
// flow UI and switch the boost object `Nos` on and off.
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace zelvo::game {

class FunctionCallingPlayer : public engine::SimpleSingleton<FunctionCallingPlayer> {
public:
    engine::Ref<engine::GameObject> Nos;

    // The level flow UI's StartRace, when there is a level flow UI.
    void TimelineGameStart();
    void NosONOFF(bool a);
};

}  // namespace zelvo::game
