/*
 * Turns on one randomly chosen gate child whenever the object is enabled, and logs an error if
 * that child is missing.
 */
#include "game/level/FinishGateSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/device/Random.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(FinishGateSelector, engine::Component) {}

void FinishGateSelector::OnEnable() {
    // The upper bound is excluded, so this yields 1 or 2; child 0 is never chosen.
    const int index = engine::Random::Range(1, 3);
    engine::Transform* child = transform()->GetChild(index);
    if (!child) {
        SceneData::Error(*this, "needs children 1 and 2 (the gate variants), has " +
                                    std::to_string(transform()->childCount()));
        return;
    }
    child->gameObject()->SetActive(true);
}

}  // namespace zelvo::game
