#pragma once
// An alternative course activator (a scene singleton): activates this visit's course from the
// stored level index. Unlike the level manager it writes the test level into the store and
// advances the stored counter itself when a skip is pending.
#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace zelvo::game {

class ActivityManager : public engine::SimpleSingleton<ActivityManager> {
public:
    bool IsTestMode = false;
    int TestLevelNum = 0;
    std::vector<engine::Ref<engine::GameObject>> Levels;
    engine::Ref<engine::GameObject> m_LevelInstance;
    std::string m_Address;  // kept for the scene data; unused

    void OnEnable() override;
    void LoadInLevel();
};

}  // namespace zelvo::game
