#include "game/course/Rotate.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace zelvo::game {

ZELVO_COMPONENT(Rotate, engine::Component) { ZELVO_FIELDS(angle); }

void Rotate::Start() { angle = transform()->localEulerAngles(); }

void Rotate::Update() {
    // Kept in `angle` rather than read back, so the turn never passes through the Euler
    // decomposition's other solutions.
    angle.y += kDegreesPerSecond * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles(angle);
}

}  // namespace zelvo::game
