/*
 * Shows two randomly drawn stars at a time, first one second after enabling and then every 4 s.
 * The two index fields remember the shown pair between calls, so the next call knows which to
 * hide.
 */
#include "game/level/StarsOnOff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/device/Random.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(StarsOnOff, engine::Component) {
    ZELVO_FIELDS(Stars, dummyNumber, dummyNumber2);
    ZELVO_OPS(StartsOn);
}

void StarsOnOff::OnEnable() { InvokeRepeating("StartsOn", 1.0f, 4.0f); }

void StarsOnOff::StartsOn() {
    if (Stars.empty()) {
        SceneData::Error(*this, "Stars is empty");
        return;
    }
    auto show = [this](int i, bool on) {
        if (engine::GameObject* star = SceneData::RequireAt(*this, Stars, i, "Stars")) {
            star->SetActive(on);
        }
    };
    // Hide before drawing: if a new index repeats an old one, hiding afterwards would switch the
    // fresh star off.
    show(dummyNumber, false);
    show(dummyNumber2, false);
    const int n = static_cast<int>(Stars.size());
    dummyNumber = engine::Random::Range(0, n);
    // The draws are independent, so both may pick the same star and just one shows.
    dummyNumber2 = engine::Random::Range(0, n);
    show(dummyNumber, true);
    show(dummyNumber2, true);
}

}  // namespace zelvo::game
