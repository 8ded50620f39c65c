/*
 * Writes the stored coin balance into a text each time the component is enabled; later changes
 * appear only at the next enabling.
 */
#include "game/state/SetTotalCoins.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

ZELVO_COMPONENT(SetTotalCoins, engine::Component) { ZELVO_FIELDS(coinsText); }

void SetTotalCoins::OnEnable() {
    if (coinsText)
        coinsText->SetText(std::to_string(engine::PlayerPrefs::GetInt(PrefKeys::kCoins)));
}

}  // namespace zelvo::game
