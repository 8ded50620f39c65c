/*
 * Runs TrackEnabler's loading coroutine on this component; a duplicate returns first, so it does
 * not load the scene again.
 */
#include "game/course/AditiveSceLoader.h"

#include "engine/core/Reflection.h"
#include "game/course/TrackEnabler.h"

namespace zelvo::game {

ZELVO_COMPONENT(AditiveSceLoader, engine::Component) { ZELVO_FIELDS(sceneName, wayPoints); }

void AditiveSceLoader::Start() {
    if (isDuplicate()) return;
    StartCoroutine(TrackEnabler::LoadOnTop(*this, sceneName));
}

}  // namespace zelvo::game
