/*
 * Switches the level screen around the spin: Spin stops the background music and hides the level
 * number, and SpinOff undoes both, so the two calls belong in pairs.
 */
#include "engine/ui/Text.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

void LevelManager::Spin() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->PlayBGMusicStop();
    PlayClick();
    if (engine::Text* number = LevelNumber.Get()) number->gameObject()->SetActive(false);
}

void LevelManager::SpinOff() {
    PlayClick();
    if (engine::Text* number = LevelNumber.Get()) number->gameObject()->SetActive(true);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->PlayBGMusic();
}

}  // namespace zelvo::game
