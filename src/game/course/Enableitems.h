#pragma once
// Shows its items only on levels past targetLevel (level index): each activation shows every
// set entry of Items when targetLevel < the level manager's CurrentLevel and hides them
// otherwise. Courses shared by early and late levels use it for the harder extras.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::game {

class Enableitems : public engine::Component {
public:
    int targetLevel = 0;
    std::vector<engine::Ref<engine::GameObject>> Items;

    void OnEnable() override;
    // Shows or hides every set entry; empty entries are skipped.
    static void ActiveOrDeactivate(const std::vector<engine::Ref<engine::GameObject>>& items,
                                   bool value);
};

}  // namespace zelvo::game
