/*
 * Runs two independent timers per activation and reverses their effect on deactivation, using
 * Enableitems to switch whole lists.
 */
#include "game/course/ObjectOnOff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/course/Enableitems.h"

namespace zelvo::game {

ZELVO_COMPONENT(ObjectOnOff, engine::Component) {
    ZELVO_FIELDS(On, Off, OnDelay, OffDelay, JustOn, JustOff);
}

void ObjectOnOff::OnEnable() {
    // The delays run side by side: with OnDelay 1 and OffDelay 3, Off is hidden 3 s after
    // activation, not 4.
    if (JustOn) StartCoroutine(ShowOnLater());
    if (JustOff && gameObject()->activeInHierarchy()) StartCoroutine(HideOffLater());
}

void ObjectOnOff::OnDisable() {
    // The engine has already ended the pending tasks of a deactivated host.
    if (JustOn) Enableitems::ActiveOrDeactivate(On, false);
    // Runs even if OffDelay had not yet passed; the entries are then simply set active again.
    if (JustOff) Enableitems::ActiveOrDeactivate(Off, true);
}

engine::Task ObjectOnOff::ShowOnLater() {
    co_await engine::WaitForSeconds(OnDelay);
    Enableitems::ActiveOrDeactivate(On, true);
}

engine::Task ObjectOnOff::HideOffLater() {
    co_await engine::WaitForSeconds(OffDelay);
    Enableitems::ActiveOrDeactivate(Off, false);
}

}  // namespace zelvo::game
