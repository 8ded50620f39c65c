/*
 * Redraws the four level circles each time the panel is enabled, working out from the current
 * level which block of four to show and which place in it is current.
 */
#include "game/rewards/LevelsNumberUpdateComplete.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(LevelsNumberUpdateComplete, engine::Component) {
    ZELVO_FIELDS(firstCircleText, secondCircleText, thirdCircleText, fourthCircleText,
                 firstCircleImage, secondCircleImage, thirdCircleImage, fourthCircleImage, check);
}

void LevelsNumberUpdateComplete::OnEnable() {
    LevelManager* lm = LevelManager::Existing();
    // Without a level manager the circles stay as the scene has them.
    if (!lm) return;
    // Numbers shown are CurrentLevel + 1. With CurrentLevel 6, n is 7 and current is (3 + 3) % 4 =
    // 2, so two circles are ticked and the others read 7 and 8. For n = 8 the remainder is 0 and
    // current becomes 3, the last place.
    const int n = lm->CurrentLevel + 1;
    // The current circle's place in the block of four: 0 for n = 1, 5, 9 ...
    const int current = ((n % 4) + 3) % 4;
    const std::array<engine::Text*, 4> texts{firstCircleText.Get(), secondCircleText.Get(),
                                             thirdCircleText.Get(), fourthCircleText.Get()};
    const std::array<engine::GameObject*, 4> images{firstCircleImage.Get(), secondCircleImage.Get(),
                                                    thirdCircleImage.Get(),
                                                    fourthCircleImage.Get()};
    for (int i = 0; i < 4; ++i) {
        engine::Text* text = texts[static_cast<std::size_t>(i)];
        engine::GameObject* image = images[static_cast<std::size_t>(i)];
        if (i < current) {
            // Done: the number gives way to the tick (and stays away for this scene).
            if (text) text->SetEnabled(false);
            if (image) {
                image->SetActive(true);
                if (auto* picture = image->GetComponent<engine::Image>()) picture->SetSprite(check);
            }
            continue;
        }
        if (text) text->SetText(std::to_string(n + i - current));
        // Of the circles not yet done, only the current one shows its image; those ahead have just
        // a number.
        if (image) image->SetActive(i == current);
    }
}

}  // namespace zelvo::game
