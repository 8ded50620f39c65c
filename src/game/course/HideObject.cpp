/*
 * Each activation schedules OffObject by name; the string must stay in step with the operation
 * listed below.
 */
#include "game/course/HideObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(HideObject, engine::Component) {
    ZELVO_FIELDS(HideTime);
    ZELVO_OPS(OffObject);
}

void HideObject::OnEnable() { Invoke("OffObject", HideTime); }

void HideObject::OffObject() { gameObject()->SetActive(false); }

}  // namespace zelvo::game
