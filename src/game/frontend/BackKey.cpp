/*
 * Tries the possible answers to a back press in order and stops at the first that takes it: a
 * close button, the pause button, then the fallback list. A button counts only if it is active in
 * the hierarchy and its Press returns true.
 */
#include "game/frontend/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/ball/BallUserControl.h"

namespace zelvo::game {

ZELVO_COMPONENT(BackKey, engine::Component) {
    ZELVO_FIELDS(closeFirst, inPlay, onBack);
    ZELVO_OPS(Back);
}

void BackKey::Update() {
    if (engine::Input::GetBackDown()) Back();
}

void BackKey::Back() {
    for (const auto& ref : closeFirst) {
        engine::Button* close = ref.Get();
        if (close && close->gameObject()->activeInHierarchy() && close->Press()) return;
    }
    // Without a ball control in the scene the pause button is passed over and the key falls
    // through to onBack.
    const BallUserControl* control = BallUserControl::Existing();
    engine::Button* pause = inPlay.Get();
    if (pause && control && control->gameStart && pause->gameObject()->activeInHierarchy() &&
        pause->Press())
        return;
    onBack.Invoke();
}

}  // namespace zelvo::game
