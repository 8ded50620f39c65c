#pragma once
// What a coin and a key on a course share: when an object with one of `tags` enters the
// pickup's trigger volume it plays its pickup animation at the ball, pays 10 coins into the
// wallet and removes itself 0.1 s later. A second entry inside those 0.1 s pays again.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::game {

class BallUserControl;

class Pickup : public engine::Component {
public:
    float ontriggerEnterDelay = 0.0f;  // declared by the scenes; the pickup does not wait
    std::vector<std::string> tags;     // who may collect: the ball's tag
    engine::Ref<BallUserControl> bsu;  // the ball control of the last collector

    static constexpr int kValue = 10;
    static constexpr float kEndDelay = 0.1f;

    void OnTriggerEnter(engine::Collider* other) override;
    void End();  // removes the pickup's own object

protected:
    // The animation of the kind of pickup; the base plays none.
    virtual void PlayAnim(BallUserControl& /*control*/) {}
};

}  // namespace zelvo::game
