/*
 * Activates the referenced object on enable; an unset reference is skipped, and disabling switches
 * nothing off.
 */
#include "game/ads/OnAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(OnAd, engine::Component) { ZELVO_FIELDS(AdObject); }

void OnAd::OnEnable() {
    if (engine::GameObject* shown = AdObject.Get()) shown->SetActive(true);
}

}  // namespace zelvo::game
