#include "game/course/Rotate.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace zelvo::game {

ZELVO_COMPONENT(Rotate, engine::Component) { ZELVO_FIELDS(angle); }

void Rotate::OnEnable() {
    engine::Engine::Current().dormancy().Join(this, transform()->position());
}

void Rotate::OnDisable() { engine::Engine::Current().dormancy().Leave(this); }

void Rotate::Start() {
    angle = transform()->localEulerAngles();
    begun_ = true;
}

void Rotate::Update() {
    // Kept in `angle` rather than read back, so the turn never passes through the Euler
    // decomposition's other solutions.
    angle.y += kDegreesPerSecond * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles(angle);
}

void Rotate::Sleep() { SuspendUpdates(true); }

void Rotate::Wake(const engine::DormantClocks& slept) {
    SuspendUpdates(false);
    // Before its Start it has not turned yet, and Start reads the pose it has.
    if (!begun_) return;
    angle.y += kDegreesPerSecond * static_cast<float>(slept.time);
    transform()->SetLocalEulerAngles(angle);
}

}  // namespace zelvo::game
