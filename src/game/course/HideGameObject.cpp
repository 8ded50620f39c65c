/*
 * Waits once per activation, then hides one of two objects.
 */
#include "game/course/HideGameObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(HideGameObject, engine::Component) {
    ZELVO_FIELDS(HideTargetItem, DelayTime, TargetItem);
}

void HideGameObject::OnEnable() { StartCoroutine(HideLater()); }

engine::Task HideGameObject::HideLater() {
    co_await engine::WaitForSecondsRealtime(DelayTime);
    // Looked up after the wait, so a target that is gone by then makes the component hide its own
    // object instead.
    engine::GameObject* target = TargetItem.Get();
    if (HideTargetItem && target) {
        target->SetActive(false);
    } else {
        gameObject()->SetActive(false);
    }
}

}  // namespace zelvo::game
