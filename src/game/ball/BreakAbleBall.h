#pragma once
// A breakable prop: a ball form that may break props (its stats' CanBreakProps) smashes it
// on contact; any other ball only bumps into it. Breaking swaps the whole look for the
// broken one, drops the collider and removes the prop 2 s later.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Collider;
class GameObject;
}  // namespace zelvo::engine

namespace zelvo::game {

class BreakAbleBall : public engine::Component {
public:
    bool BreakOnEnable = false;
    engine::Ref<engine::GameObject> OnObject;   // the broken look
    engine::Ref<engine::GameObject> OffObject;  // the whole look
    engine::Ref<engine::Collider> Col;

    static constexpr float kRemoveAfter = 2.0f;

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void BreakBall();

private:
    bool broken_ = false;  // a prop breaks once
};

}  // namespace zelvo::game
