/*
 * Works on the one button held by the registry: Show takes the registry from Instance, Hide from
 * Existing, so hiding without a registry does nothing.
 */
#include "game/course/CutSceneSkip.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/level/ReferenceManager.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

void CutSceneSkip::Show(const engine::Component& owner, std::function<void()> onSkip) {
    ReferenceManager* registry = ReferenceManager::Instance();
    engine::Button* button = SceneData::Require(owner, registry->cutSceneSkipButton,
                                                "ReferenceManager.cutSceneSkipButton");
    if (!button) return;
    button->gameObject()->SetActive(true);
    // Listeners add up, so without this a click would also run the callback of an earlier Show.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onSkip));
}

void CutSceneSkip::Hide() {
    ReferenceManager* registry = ReferenceManager::Existing();
    if (!registry) return;
    if (engine::Button* button = registry->cutSceneSkipButton.Get()) {
        button->gameObject()->SetActive(false);
    }
}

}  // namespace zelvo::game
