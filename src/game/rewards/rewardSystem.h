#pragma once
// The multiplier needle: when it reaches a segment (an object tagged "rewardNo" named after
// its multiplier), it shows that multiple of CoinsAmount and stores it as the float "reward".
// A needle on a canvas reaches a segment when its tip enters the segment's rectangle; a
// needle in the world does so through its trigger volume.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class GameObject;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class rewardSystem : public engine::Component {
public:
    engine::Ref<engine::Text> rewardToShow;
    int CoinsAmount = 0;

    void OnTriggerEnter(engine::Collider* other) override;
    void Update() override;
    void OnEnable() override;

    // A segment reached: its name is the multiplier.
    void Reached(const engine::GameObject& segment);

private:
    engine::Ref<engine::GameObject> touching_;  // the segment under the tip now
};

}  // namespace zelvo::game
