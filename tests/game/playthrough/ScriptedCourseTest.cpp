// Course 1 of the gameplay scene played through the input layer by a script, as a player's
// finger would: the course is finished, the reward is paid, the piggy bank's free drop is
// taken and left, and the next course starts with the balance in the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"
#include "support/LoadAssert.h"

namespace zelvo::game {
namespace {

using engine::PlayerPrefs;

TEST(ScriptedCourse, CourseOneByFingerPaysTheRewardAndThePiggyBankAndPlaysCourseTwo) {
    engine::Engine engine;
    auto script = std::make_unique<engine::ScriptedInput>();
    ASSERT_EQ(script->LoadFile(std::string(ZELVO_FIXTURES_DIR) + "/playthrough/course_01.txt"), "");
    engine.GetModule<engine::InputSystem>()->SetScript(std::move(script));
    ASSERT_LOADED(engine.LoadSceneNow("zelvo_ball"));
    LevelManager* lm = LevelManager::Existing();
    ASSERT_NE(lm, nullptr);
    ASSERT_GE(lm->LevelsData.size(), 2u);
    // The reward is read after the index has moved on: the next entry's amount is paid.
    const int reward = lm->LevelsData[1].levelReward;
    ASSERT_GT(reward, 0);

    int completedAt = -1;
    for (int frame = 0; frame < 60 * 90 && !PlayerPrefs::HasKey(PrefKeys::kReward); ++frame) {
        engine.Frame();
        if (completedAt < 0 && LevelManager::Existing() && LevelManager::Existing()->isCompleted) {
            completedAt = frame;
        }
    }
    ASSERT_GE(completedAt, 0) << "the ball never reached the finish";
    EXPECT_GT(completedAt, 60 * 15) << "course 1 is meant to take a while";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kReward, -1), reward);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kChance, -1), 5) << "no fall on course 1";

    // NEXT pays, the piggy bank opens, NO THANKS reloads the scene for the second course.
    const int pickedUp = PlayerPrefs::GetInt(PrefKeys::kCoins, 0);  // coins on the course
    const engine::Ref<LevelManager> first(LevelManager::Existing());
    for (int frame = 0; frame < 60 * 25 && first; ++frame) engine.Frame();
    ASSERT_FALSE(first) << "no reload after the piggy bank";
    const int slot = PlayerPrefs::GetInt(PrefKeys::kCoins, 0) - pickedUp - reward;
    EXPECT_TRUE(slot == 10 || slot == 50 || slot == 100) << "the reward and one slot paid";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kDropBallTotalPercent, 0), 10);
    for (int frame = 0; frame < 60; ++frame) engine.Frame();
    LevelManager* next = LevelManager::Existing();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->CurrentLevel, 1);
    ASSERT_GE(next->_Levels.size(), 2u);
    EXPECT_EQ(next->m_LevelInstance.Get(), next->_Levels[1].Get());
    EXPECT_TRUE(next->_Levels[1]->activeSelf());
}

}  // namespace
}  // namespace zelvo::game
