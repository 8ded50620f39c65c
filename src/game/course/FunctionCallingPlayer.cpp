/*
 * Relays two calls to other objects: the level UI is looked up on each call and Nos comes from the
 * scene. Either call does nothing when its object is missing.
 */
#include "game/course/FunctionCallingPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/level/SceneData.h"
#include "game/level/UiManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(FunctionCallingPlayer, engine::Component) {
    ZELVO_FIELDS(Nos);
    ZELVO_OPS(TimelineGameStart, NosONOFF);
}

void FunctionCallingPlayer::TimelineGameStart() {
    if (UiManager* ui = UiManager::Existing()) ui->StartRace();
}

void FunctionCallingPlayer::NosONOFF(bool a) {
    if (engine::GameObject* nos = SceneData::Require(*this, Nos, "Nos")) nos->SetActive(a);
}

}  // namespace zelvo::game
