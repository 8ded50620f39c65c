/*
 * Settles the stored level counter when enabled, then turns on the matching course one second
 * later. A test level is written first and a pending skip is added on top, so the two steps share
 * nothing but the store and the delayed call uses whatever value it finds there.
 */
#include "game/level/ActivityManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/device/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/level/SceneData.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

ZELVO_COMPONENT(ActivityManager, engine::Component) {
    ZELVO_FIELDS(IsTestMode, TestLevelNum, Levels, m_LevelInstance, m_Address);
    ZELVO_OPS(LoadInLevel);
}

void ActivityManager::OnEnable() {
    if (isDuplicate()) return;
    if (IsTestMode) PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, TestLevelNum);
    if (PlayerPrefs::GetInt(PrefKeys::kSkip, 0) == 1) {
        // With TestLevelNum 4 and a skip pending, 5 is stored. The flag is then cleared so the
        // next enable does not advance again.
        PlayerPrefs::SetInt(PrefKeys::kCurrentLevel,
                            PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0) + 1);
        PlayerPrefs::SetInt(PrefKeys::kSkip, 0);
    }
    Invoke("LoadInLevel", 1.0f);
}

void ActivityManager::LoadInLevel() {
    const int level = PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0);
    spdlog::info("Random Number {}", level);
    const int n = static_cast<int>(Levels.size());
    // With 10 courses, level 9 is used directly and level 10 draws a random index from 3 up. The
    // draw is not written back, so the stored level keeps counting.
    const int index = level > n - 1 ? engine::Random::Range(3, n - 1) : level;
    engine::GameObject* course = SceneData::RequireAt(*this, Levels, index, "Levels");
    if (!course) return;
    m_LevelInstance = course;
    course->SetActive(true);
}

}  // namespace zelvo::game
