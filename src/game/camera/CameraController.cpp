/*
 * Start measures the offset once, replacing any scene value, and LateUpdate adds it back to the
 * player's position. If player is missing at Start, the scene value of offset stays in use.
 */
#include "game/camera/CameraController.h"

#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(CameraController, engine::Component) { ZELVO_FIELDS(player, offset); }

void CameraController::Start() {
    if (!missing_.Check(static_cast<bool>(player), 0, *this, "CameraController", "player")) return;
    offset = transform()->position() - player->position();
}

void CameraController::LateUpdate() {
    if (!missing_.Check(static_cast<bool>(player), 0, *this, "CameraController", "player")) return;
    transform()->SetPosition(player->position() + offset);
}

}  // namespace zelvo::game
