/*
 * Reads an int preference each time the component is enabled and activates one of two objects to
 * match.
 */
#include "game/frontend/SwitchView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(SwitchView, engine::Component) { ZELVO_FIELDS(key, On, Off); }

void SwitchView::OnEnable() {
    if (key.empty()) {
        SceneData::Error(*this, "key is not set");
        return;
    }
    const bool on = engine::PlayerPrefs::GetInt(key, 0) == 0;
    engine::GameObject* onObject = SceneData::Require(*this, On, "On");
    engine::GameObject* offObject = SceneData::Require(*this, Off, "Off");
    // Both objects are looked up before either is changed, so a missing one cannot leave the pair
    // half switched.
    if (!onObject || !offObject) return;
    onObject->SetActive(on);
    offObject->SetActive(!on);
}

}  // namespace zelvo::game
