/*
 * Starts a coroutine on each activation that waits and then deactivates one object.
 */
#include "game/course/DisableObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(DisableObj, engine::Component) { ZELVO_FIELDS(Delay, Target); }

void DisableObj::OnEnable() { StartCoroutine(HideLater()); }

engine::Task DisableObj::HideLater() {
    co_await engine::WaitForSeconds(Delay);
    // Looked up after the wait, so a Target changed meanwhile is respected.
    if (engine::GameObject* target = Target.Get()) {
        target->SetActive(false);
    } else {
        gameObject()->SetActive(false);
    }
}

}  // namespace zelvo::game
