#include "game/course/OnEnableDelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(OnEnableDelay, engine::Component) {
    ZELVO_FIELDS(delay, OnEnableInstant, EnableDelay, DisableEvent);
}

void OnEnableDelay::OnEnable() {
    OnEnableInstant.Invoke();
    // The instant list may have switched this object off again; then nothing is pending.
    if (isActiveAndEnabled()) StartCoroutine(Delayed());
}

void OnEnableDelay::OnDisable() { DisableEvent.Invoke(); }

engine::Task OnEnableDelay::Delayed() {
    co_await engine::WaitForSeconds(delay);
    EnableDelay.Invoke();
}

}  // namespace zelvo::game
