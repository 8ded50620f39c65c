/*
 * Copies the level manager's current reward into a label whenever the component is enabled.
 */
#include "game/rewards/SetLevelReward.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(SetLevelReward, engine::Component) { ZELVO_FIELDS(coinsText); }

void SetLevelReward::OnEnable() {
    engine::Text* text = coinsText.Get();
    LevelManager* lm = LevelManager::Existing();
    // If either the label or the manager is absent, the old text stays.
    if (text && lm) text->SetText(std::to_string(lm->GetLevelReward()));
}

}  // namespace zelvo::game
