#include "game/course/Enableitems.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(Enableitems, engine::Component) { ZELVO_FIELDS(targetLevel, Items); }

void Enableitems::OnEnable() {
    // Without a level manager (a menu scene) there is no level to compare with.
    const LevelManager* levelManager = LevelManager::Existing();
    if (!levelManager) return;
    ActiveOrDeactivate(Items, targetLevel < levelManager->CurrentLevel);
}

void Enableitems::ActiveOrDeactivate(const std::vector<engine::Ref<engine::GameObject>>& items,
                                     bool value) {
    // By index: showing an item runs its components, which may edit the list.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (engine::GameObject* go = items[i].Get()) go->SetActive(value);
    }
}

}  // namespace zelvo::game
