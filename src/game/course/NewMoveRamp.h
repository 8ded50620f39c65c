#pragma once
// A shuttle moved by tweens, not by physics: to the left point in 3 s, to the right point in
// 3 s, a 2 s wait, and again, for as long as it is active.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Transform;
}

namespace zelvo::game {

class NewMoveRamp : public engine::Component {
public:
    engine::Ref<engine::Transform> Leftpoint;
    engine::Ref<engine::Transform> Rightpoint;

    static constexpr float kLegSeconds = 3.0f;
    static constexpr float kWaitSeconds = 2.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task Shuttle();
    // Set by the running leg's tween; shared, as a tween may outlive this component.
    std::shared_ptr<bool> legDone_;
};

}  // namespace zelvo::game
