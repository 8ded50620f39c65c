/*
 * Shows a highlight object while enabled and scales it along a sine wave, putting the scale back
 * to 1 when disabled.
 */
#include "game/shop/SelectionPulse.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace zelvo::game {

ZELVO_COMPONENT(SelectionPulse, engine::Component) { ZELVO_FIELDS(highlight, amplitude, period); }

void SelectionPulse::OnEnable() {
    if (engine::GameObject* h = highlight.Get()) h->SetActive(true);
}

void SelectionPulse::OnDisable() {
    engine::GameObject* h = highlight.Get();
    if (!h) return;
    h->SetActive(false);
    h->transform()->SetLocalScale(engine::Vec3(1.0f));
}

void SelectionPulse::Update() {
    engine::GameObject* h = highlight.Get();
    if (!h || period <= 0.0f) return;
    // With period 1.2 and amplitude 0.06, 0.3 s gives a quarter turn and scale 1.06, 0.9 s gives
    // 0.94. The clock is shared, so highlights with equal periods pulse in step.
    const float phase = engine::Time::unscaledTime() / period * 6.2831853f;
    h->transform()->SetLocalScale(engine::Vec3(1.0f + amplitude * std::sin(phase)));
}

}  // namespace zelvo::game
