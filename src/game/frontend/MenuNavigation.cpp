/*
 * Fills in the level label once, on Start, and leads to the shop scene through the loader. The
 * stored level is zero-based and defaults to 0, so a new player sees LEVEL 1.
 */
#include "game/frontend/MenuNavigation.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadingManager.h"
#include "game/frontend/SoundsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

ZELVO_COMPONENT(MenuNavigation, engine::Component) {
    ZELVO_FIELDS(levelLabel);
    ZELVO_OPS(Shop);
}

void MenuNavigation::Start() {
    if (engine::Text* label = levelLabel.Get()) {
        const int level = engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0);
        label->SetText("LEVEL " + std::to_string(level + 1));
    }
}

void MenuNavigation::Shop() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    // Without a loader the press gives at most a click sound, and the current scene stays.
    if (LoadingManager* loader = LoadingManager::Existing()) {
        StartCoroutine(loader->LoadYourAsyncScene(kShopScene, false));
    }
}

}  // namespace zelvo::game
