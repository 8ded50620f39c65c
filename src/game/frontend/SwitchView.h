#pragma once
// Shows a settings switch in its stored state whenever the switch becomes visible: the "on"
// object when the key holds 0 (absent counts as 0, on), else the "off" object. The switch's
// buttons store the new value through the level manager and swap the two objects themselves.
#include <string>

#include "engine/core/Component.h"

namespace zelvo::game {

class SwitchView : public engine::Component {
public:
    std::string key;  // "music", "sfx" or "haptics"
    engine::Ref<engine::GameObject> On;
    engine::Ref<engine::GameObject> Off;

    void OnEnable() override;
};

}  // namespace zelvo::game
