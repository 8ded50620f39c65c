/*
 * Registers the registry component with the engine and lists its references for reflection; a
 * reference added to the class needs adding here too.
 */
#include "game/level/ReferenceManager.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace zelvo::game {

ZELVO_COMPONENT(ReferenceManager, engine::Component) {
    ZELVO_FIELDS(players, completePanel, failedPanel, pausePanel, gamePlayPanel, RCCCamera,
                 RCCCanvas, RCCPlayer, StarterPlayer, StarterCamera, StarterFollowCamera,
                 StarterCanvas, timerText, cutSceneSkipButton);
}

}  // namespace zelvo::game
