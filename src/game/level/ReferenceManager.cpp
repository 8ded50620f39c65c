#include "game/level/ReferenceManager.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace zelvo::game {

ZELVO_COMPONENT(ReferenceManager, engine::Component) {
    r.Field("players", &ReferenceManager::players)
        .Field("completePanel", &ReferenceManager::completePanel)
        .Field("failedPanel", &ReferenceManager::failedPanel)
        .Field("pausePanel", &ReferenceManager::pausePanel)
        .Field("gamePlayPanel", &ReferenceManager::gamePlayPanel)
        .Field("RCCCamera", &ReferenceManager::RCCCamera)
        .Field("RCCCanvas", &ReferenceManager::RCCCanvas)
        .Field("RCCPlayer", &ReferenceManager::RCCPlayer)
        .Field("StarterPlayer", &ReferenceManager::StarterPlayer)
        .Field("StarterCamera", &ReferenceManager::StarterCamera)
        .Field("StarterFollowCamera", &ReferenceManager::StarterFollowCamera)
        .Field("StarterCanvas", &ReferenceManager::StarterCanvas)
        .Field("timerText", &ReferenceManager::timerText)
        .Field("cutSceneSkipButton", &ReferenceManager::cutSceneSkipButton);
}

}  // namespace zelvo::game
