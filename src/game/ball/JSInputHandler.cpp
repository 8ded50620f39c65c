/*
 * Moves a joystick handle to given anchored coordinates, zero at start; the handle is looked up on
 * every call, and a null result moves nothing.
 */
#include "game/ball/JSInputHandler.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(JSInputHandler, engine::Component) { ZELVO_FIELDS(handle); }

void JSInputHandler::Start() { UpdateHandleTransform(0.0f, 0.0f); }

void JSInputHandler::UpdateHandleTransform(float x, float y) {
    if (engine::RectTransform* rect = SceneData::Require(*this, handle, "handle"))
        rect->SetAnchoredPosition(engine::Vec2(x, y));
}

}  // namespace zelvo::game
