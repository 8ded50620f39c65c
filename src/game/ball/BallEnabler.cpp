/*
 * Hides all the balls before showing one, so a changed selection leaves no second ball visible
 * after re-enabling. An index of 2 shows the third ball; with no stored key the first one is
 * shown.
 */
#include "game/ball/BallEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/level/SceneData.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

ZELVO_COMPONENT(BallEnabler, engine::Component) { ZELVO_FIELDS(Balls); }

void BallEnabler::OnEnable() {
    for (const auto& ball : Balls) {
        if (engine::GameObject* go = ball.Get()) go->SetActive(false);
    }
    const int selected = engine::PlayerPrefs::GetInt(PrefKeys::kSelectedball, 0);
    if (engine::GameObject* shown = SceneData::RequireAt(*this, Balls, selected, "Balls"))
        shown->SetActive(true);
}

}  // namespace zelvo::game
