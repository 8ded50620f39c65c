#pragma once
// Twinkling stars: every 4 s two randomly drawn stars are shown in place of the last two.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::game {

class StarsOnOff : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Stars;
    int dummyNumber = 0;
    int dummyNumber2 = 0;

    void OnEnable() override;
    void StartsOn();
};

}  // namespace zelvo::game
