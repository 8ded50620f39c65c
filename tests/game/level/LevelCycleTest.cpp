// The level cycle of the gameplay scene, through the frame loop on the 20-course fixture:
// which course a visit plays, the first-frame presentation, completion and the level counter,
// pause, reloads and the skip flow.
#include <gtest/gtest.h>

#include <set>

#include "LevelWorld.h"
#include "engine/core/ActionList.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

using engine::LogCapture;

// Plays visits to the gameplay scene with chosen stored values and reads back preferences, active
// objects, label texts and log lines. Preferences must be set before Visit, since the level
// manager has taken the stored level by the time Visit returns, before any frame is run. One frame
// then brings the first-frame effects, and Seconds carries the test past the timed ones, which are
// mostly checked shortly before and shortly after they are due. Another Visit on the same world
// loads the scene again and keeps the preferences, as going on to the next level does.
engine::Rigidbody* PlayerBody(LevelWorld& w) {
    return w.Find("/Player")->GetComponent<engine::Rigidbody>();
}

// The wait is bracketed: no course is active at 0.7 s, and the stored one is at 0.8 s. The log
// capture is opened before the visit so that the line naming the chosen course is caught.
TEST(LevelActivation, ShowsTheStoredCourseAfterThreeQuartersOfASecond) {
    LevelWorld w;
    LogCapture log;
    w.SetPref(PrefKeys::kCurrentLevel, 2);
    w.Visit();
    EXPECT_EQ(w.lm()->CurrentLevel, 2);
    w.Seconds(0.7f);
    EXPECT_EQ(w.ActiveCourse(), -1);
    w.Seconds(0.1f);
    EXPECT_EQ(w.ActiveCourse(), 2);
    EXPECT_EQ(w.lm()->m_LevelInstance.Get(), w.Course(2));
    EXPECT_TRUE(w.Active("/Player"));
    EXPECT_EQ(log.Count("Random Number 2"), 1);
}

// The stored level is 2 and the scene's is 7, so the active course shows which of them was used.
// The key must still read 2 afterwards, as test mode does not write its level back.
TEST(LevelActivation, TestModeKeepsTheSceneLevel) {
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 2);
    w.Visit();
    // Activation runs each time the manager becomes active; the second one is in test mode.
    w.lm()->gameObject()->SetActive(false);
    // Both fields are set while the manager is inactive, because they are read when it becomes
    // active again.
    w.lm()->IsTestMode = true;
    w.lm()->CurrentLevel = 7;
    w.lm()->gameObject()->SetActive(true);
    w.Seconds(0.8f);
    EXPECT_EQ(w.ActiveCourse(), 7);
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 2);
}

TEST(LevelActivation, ANegativeStoredIndexPlaysTheFirstCourseAndSaysSoOnce) {
    LevelWorld w;
    LogCapture log;
    w.SetPref(PrefKeys::kCurrentLevel, -3);  // a damaged store
    w.Visit();
    w.Seconds(0.8f);
    EXPECT_EQ(w.ActiveCourse(), 0);
    EXPECT_EQ(w.lm()->CurrentLevel, 0);
    EXPECT_EQ(w.TextOf("/MainCanvas/LevelNumber"), "1");
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 0) << "the store is mended";
    // The first visit wrote 0 over the -3, so this one finds a valid index and adds no second
    // message; hence the total count of 1 below.
    w.Visit();
    w.Seconds(0.8f);
    EXPECT_EQ(w.ActiveCourse(), 0);
    EXPECT_EQ(log.Count("CurrentLevel: stored level index -3 is negative; playing level 1"), 1);
}

// One row gives the number of courses, the stored level and the inclusive range in which the
// active course must lie. The label is always the level plus one, even when another course is
// drawn: level 25 shows "26".
struct CourseCase {
    int courses;
    int level;
    int lowest;
    int highest;
    const char* shown;
};

class CourseChoice : public ::testing::TestWithParam<CourseCase> {};

// Beyond the last course each visit draws again from 3 to n - 2, and nothing is stored.
TEST_P(CourseChoice, PicksTheLevelsCourseOrDrawsOneBeyondTheLast) {
    const CourseCase c = GetParam();
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, c.level);
    std::set<int> drawn;
    for (int visit = 0; visit < 24; ++visit) {
        w.Visit();
        // Shortens the list after the load but before the choice of course at 0.75 s, so the
        // choice works with the row's number of courses. It has to be repeated on each visit
        // because the scene is loaded anew.
        w.lm()->_Levels.resize(static_cast<std::size_t>(c.courses));
        w.Seconds(0.8f);
        const int course = w.ActiveCourse();
        ASSERT_GE(course, c.lowest) << "visit " << visit;
        ASSERT_LE(course, c.highest) << "visit " << visit;
        drawn.insert(course);
        EXPECT_EQ(w.TextOf("/MainCanvas/LevelNumber"), c.shown);
        EXPECT_EQ(w.lm()->CurrentLevel, c.level);
        EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), c.level);
    }
    // Applies to the rows that range over the 16 courses 3 to 18. With 24 even draws from 16,
    // fewer than four different results is so unlikely that it would mean the draw is not
    // repeated.
    if (c.highest - c.lowest >= 4) {
        EXPECT_GE(drawn.size(), 4u) << "every visit draws again";
    }
}

// Level 20 is the first index past 20 courses and level 19 the last one inside, so the two rows
// stand on either side of the limit. With 5 courses the range 3 to n - 2 shrinks to course 3
// alone.
INSTANTIATE_TEST_SUITE_P(Table, CourseChoice,
                         ::testing::Values(CourseCase{20, 25, 3, 18, "26"},
                                           CourseCase{20, 20, 3, 18, "21"},
                                           CourseCase{20, 19, 19, 19, "20"},
                                           CourseCase{20, 0, 0, 0, "1"},
                                           CourseCase{5, 9, 3, 3, "10"}));

TEST(LevelFirstFrame, ResetsTheVisitKeysAndShowsTheLevelNumber) {
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 4);
    // Chance and skybox start at values other than the 5 and 0 expected later, so the checks prove
    // that the first frame wrote them.
    w.SetPref(PrefKeys::kChance, 0);
    w.SetPref(PrefKeys::kSelectedskybox, 3);
    w.Visit();
    // Opened after the visit, so the event counted below was sent by the first frame. The event
    // carries the index 4, while the labels show the level as 5.
    LogCapture log;
    engine::Log::SetLevel("debug");
    w.engine.RunFrames(1);
    EXPECT_EQ(w.Pref(PrefKeys::kChance), 5);
    EXPECT_EQ(w.Pref(PrefKeys::kSelectedskybox), 0);
    EXPECT_EQ(w.Pref("unlockedSkybox0"), 1);
    EXPECT_EQ(w.Pref("unlockedparticles0"), 1);
    EXPECT_EQ(w.TextOf("/MainCanvas/LevelNumber"), "5");
    EXPECT_EQ(w.TextOf("/GameCanvas/LevelNumber2"), "5");
    EXPECT_EQ(w.TextOf("/Panels/CompletePanel/LevelNumber"), "5");
    // Without an ad manager the start event is dropped, named with the level index.
    EXPECT_EQ(log.Count("Analytics event Level_Start4 dropped"), 1);
}

struct WelcomeCase {
    int stored;  // welcomeback before the visit (-1: absent)
    bool launch;
    bool panel;
};

class WelcomeBack : public ::testing::TestWithParam<WelcomeCase> {};

// The panel needs both conditions: a stored 1, meaning the game was played before, and the launch
// flag. Whether it opens or not, the first frame stores 1 and clears the flag, so the next launch
// can open it and the next level cannot.
TEST_P(WelcomeBack, OpensOnlyAtTheFirstLevelOfALaterLaunch) {
    const WelcomeCase c = GetParam();
    LevelWorld w;
    if (c.stored >= 0) w.SetPref(PrefKeys::kWelcomeback, c.stored);
    AppLaunch::WelComeOn = c.launch;
    w.Visit();
    w.engine.RunFrames(1);
    EXPECT_EQ(w.Active("/Panels/WelcomebackPanel"), c.panel);
    EXPECT_EQ(w.Pref(PrefKeys::kWelcomeback), 1);
    EXPECT_FALSE(AppLaunch::WelComeOn);
}

// The first row is the very first launch, with no key stored; the second is a later launch. The
// last two leave the launch flag off, and then neither stored value opens the panel.
INSTANTIATE_TEST_SUITE_P(Table, WelcomeBack,
                         ::testing::Values(WelcomeCase{-1, true, false}, WelcomeCase{1, true, true},
                                           WelcomeCase{1, false, false},
                                           WelcomeCase{0, false, false}));

TEST(LevelFirstFrame, WelcomeBackOpensOncePerLaunch) {
    LevelWorld w;
    w.Visit();  // first visit ever: records that the game has been played
    w.engine.RunFrames(1);
    EXPECT_FALSE(w.Active("/Panels/WelcomebackPanel"));
    // The flag is static and outlives scene loads, so setting it by hand stands for a new launch
    // within one test.
    AppLaunch::WelComeOn = true;  // the app is launched again
    w.Visit();
    w.engine.RunFrames(1);
    EXPECT_TRUE(w.Active("/Panels/WelcomebackPanel"));
    w.Visit();  // next level in the same launch
    w.engine.RunFrames(1);
    EXPECT_FALSE(w.Active("/Panels/WelcomebackPanel"));
}

// The steps add up to 0.75, 1.55, 2.4 and 2.6 s. The alpha bounds are wide because easing bends
// the curve, but the cover must still be active at 2.4 s and gone at 2.6 s.
TEST(LevelFirstFrame, FadesTheCoverInAndOutThenHidesIt) {
    LevelWorld w;
    w.Visit();
    auto* screen = w.Find("/BackCanvas/BackScreen")->GetComponent<engine::Image>();
    w.Seconds(0.75f);  // half way in (the tween's default easing)
    EXPECT_GT(screen->GetAlpha(), 0.3f);
    EXPECT_LT(screen->GetAlpha(), 0.95f);
    w.Seconds(0.8f);  // 1.55 s: faded in, fading out
    EXPECT_GT(screen->GetAlpha(), 0.85f);
    EXPECT_TRUE(w.Active("/BackCanvas"));
    w.Seconds(0.85f);  // 2.4 s
    EXPECT_LT(screen->GetAlpha(), 0.2f);
    EXPECT_TRUE(w.Active("/BackCanvas"));
    w.Seconds(0.2f);  // 2.6 s
    EXPECT_FALSE(w.Active("/BackCanvas"));
    EXPECT_FALSE(w.Active("/BackCanvas/BackScreen"));
}

// The block starts at the level rounded down to a multiple of four, and the labels count from one.
// Level 5 belongs to the block of indices 4 to 7, labelled 5 to 8, and is its second place, so dot
// 0 is done and dot 1 is current.
struct SequenceCase {
    int level;
    const char* labels[4];
    const char* shown[4];  // the child shown in each dot
};

class LevelSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(LevelSequence, MarksThePlaceInTheBlockOfFour) {
    const SequenceCase c = GetParam();
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, c.level);
    w.Visit();
    w.engine.RunFrames(1);
    for (int i = 0; i < 4; ++i) {
        const std::string dot = "/GameCanvas/Sequence/Dot" + std::to_string(i);
        EXPECT_EQ(w.TextOf(dot + "/Label"), c.labels[i]) << dot;
        // All three children are checked, so each dot must show exactly one of them and hide the
        // other two.
        for (const char* child : {"Ahead", "Current", "Done"}) {
            EXPECT_EQ(w.Active(dot + "/" + child), std::string(child) == c.shown[i])
                << dot << "/" << child;
        }
    }
}

// Levels 3 and 4 are the last place of one block and the first of the next. Level 25 lies beyond
// the 20 courses, yet the dots follow the level and not the course that was drawn.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSequence,
    ::testing::Values(SequenceCase{5, {"5", "6", "7", "8"}, {"Done", "Current", "Ahead", "Ahead"}},
                      SequenceCase{0, {"1", "2", "3", "4"}, {"Current", "Ahead", "Ahead", "Ahead"}},
                      SequenceCase{3, {"1", "2", "3", "4"}, {"Done", "Done", "Done", "Current"}},
                      SequenceCase{4, {"5", "6", "7", "8"}, {"Current", "Ahead", "Ahead", "Ahead"}},
                      SequenceCase{
                          25, {"25", "26", "27", "28"}, {"Done", "Current", "Ahead", "Ahead"}}));

// The stored key and the field are listed apart because they differ on a wrap: after level 19 the
// key is 0 for the next visit, while the field keeps 19 for the rest of this one.
struct CompletionCase {
    int level;
    int stored;  // key CurrentLevel after completion
    int field;   // CurrentLevel after completion
};

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, AdvancesOrWrapsAndOpensTheCompletePanel) {
    const CompletionCase c = GetParam();
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, c.level);
    w.Visit();
    w.Seconds(1.5f);
    // Slowed on purpose, so that the later check for 1.0 shows that completion itself restores the
    // time scale.
    engine::Time::SetTimeScale(0.5f);
    LogCapture log;
    engine::Log::SetLevel("debug");
    w.lm()->InitComplete();
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), c.stored);
    EXPECT_EQ(w.lm()->CurrentLevel, c.field);
    EXPECT_TRUE(w.lm()->isCompleted);
    EXPECT_TRUE(PlayerBody(w)->isKinematic());
    EXPECT_FALSE(w.Active("/GameCanvas"));
    EXPECT_FALSE(w.Active("/DisplayBalls"));
    EXPECT_TRUE(w.Active("/Panels/CompletePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The event is named after the field once it has advanced: completing level 3 reports
    // Level_Complete4, while level 19, which wraps, reports Level_Complete19.
    EXPECT_EQ(log.Count("Analytics event Level_Complete" + std::to_string(c.field) + " dropped"),
              1);
}

// Level 18 is the last that still advances in a set of 20 courses. From 19 on, and also for 25,
// completion stores 0.
INSTANTIATE_TEST_SUITE_P(Table, Completion,
                         ::testing::Values(CompletionCase{3, 4, 4}, CompletionCase{18, 19, 19},
                                           CompletionCase{19, 0, 19},  // last course: wrap
                                           CompletionCase{25, 0, 25}));

TEST(Completion, ASecondCallInTheSameVisitChangesNothing) {
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 3);
    w.Visit();
    w.Seconds(1.0f);
    w.lm()->InitComplete();
    // Undo what the first call showed, to see whether the second does it again.
    w.SetPref(PrefKeys::kCurrentLevel, 9);
    w.Find("/Panels/CompletePanel")->SetActive(false);
    w.Find("/GameCanvas")->SetActive(true);
    // Opened after the first call, so that call's completion event is not in it and a single match
    // would mean a repeat.
    LogCapture log;
    engine::Log::SetLevel("debug");
    w.lm()->InitComplete();
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 9);
    EXPECT_EQ(w.lm()->CurrentLevel, 4);
    EXPECT_FALSE(w.Active("/Panels/CompletePanel"));
    EXPECT_TRUE(w.Active("/GameCanvas"));
    EXPECT_FALSE(log.Contains("Level_Complete"));
}

// InitComplete moves the index from 3 to 4, so the reward paid by LevelComplete comes from entry
// 4. The course and the ball go about a second later: both are still there at 0.9 s and gone at
// 1.1 s.
TEST(Completion, LeavingThePanelPaysTheNextEntrysRewardAndRemovesTheCourse) {
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 3);
    w.Visit();
    w.Seconds(1.0f);
    w.lm()->InitComplete();
    w.lm()->LevelComplete();
    EXPECT_EQ(w.Pref(PrefKeys::kReward), 50);  // LevelsData[4].levelReward: the index moved on
    w.Seconds(0.9f);
    EXPECT_EQ(w.ActiveCourse(), 3);
    EXPECT_TRUE(w.Active("/Player"));
    w.Seconds(0.2f);
    EXPECT_EQ(w.ActiveCourse(), -1);
    EXPECT_FALSE(w.Active("/Player"));
}

// The skip is used up during Visit, which takes the level from 4 to 5 and clears the key. That
// counts as this visit's advance, so neither InitComplete nor a direct IncreaseLevel may raise it
// to 6.
TEST(LevelCounter, APendingSkipIsTheVisitsOneAdvance) {
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 4);
    w.SetPref(PrefKeys::kSkip, 1);
    w.Visit();
    EXPECT_EQ(w.lm()->CurrentLevel, 5);
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 5);
    EXPECT_EQ(w.Pref(PrefKeys::kSkip), 0);
    w.Seconds(0.8f);
    EXPECT_EQ(w.ActiveCourse(), 5);
    w.lm()->InitComplete();  // completing the skipped-to course does not advance again
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 5);
    w.lm()->IncreaseLevel();
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 5);
    w.Visit();  // the next visit plays the same index and the flag is not consumed again
    EXPECT_EQ(w.lm()->CurrentLevel, 5);
    EXPECT_FALSE(w.lm()->IncreaseLevelOneTime);
}

// The balls appear within the call itself, while the start screen waits: it is still up at 0.15 s
// and gone at 0.25 s.
TEST(LevelPlay, PlayShowsTheBallsAndHidesTheStartScreenAfterAFifthOfASecond) {
    LevelWorld w;
    w.Visit();
    w.Seconds(1.0f);
    w.lm()->Paly();
    EXPECT_TRUE(w.Active("/DisplayBalls"));
    EXPECT_FALSE(w.Active("/MainCanvas/LevelNumAnim"));
    w.Seconds(0.15f);
    EXPECT_TRUE(w.Active("/MainCanvas"));
    w.Seconds(0.1f);
    EXPECT_FALSE(w.Active("/MainCanvas"));
}

// The wait for the course runs on scaled time, so 3 s of frames at scale 0 bring it no closer.
// After Continue nearly all of the 0.75 s is still to come: one frame plus 0.7 s is too early, and
// 0.1 s more is enough.
TEST(LevelPause, HoldsTheCourseActivationUntilContinue) {
    LevelWorld w;
    w.Visit();
    w.engine.RunFrames(1);
    w.lm()->Pause();
    EXPECT_TRUE(w.Active("/Panels/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    w.Seconds(3.0f);
    EXPECT_EQ(w.ActiveCourse(), -1);
    w.lm()->Continue();
    EXPECT_FALSE(w.Active("/Panels/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    w.Seconds(0.7f);
    EXPECT_EQ(w.ActiveCourse(), -1);
    w.Seconds(0.1f);
    EXPECT_EQ(w.ActiveCourse(), 0);
}

struct ReloadCase {
    bool paused;  // reloads end a pause; Back leaves the time scale as it is
    const char* call;
    // Both times count from the call, so the test runs before and then after - before. A value of
    // 0 skips the early check.
    float before;  // still the same visit this long after the call
    float after;   // a new scene by then
    const char* scene;
};

class Reload : public ::testing::TestWithParam<ReloadCase> {};

// The operations are called by name, as the scene's buttons call them.
TEST_P(Reload, LoadsTheSceneAfterItsDelay) {
    const ReloadCase c = GetParam();
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 6);
    w.Visit();
    w.Seconds(1.0f);
    w.lm()->InitComplete();
    // Has to follow InitComplete, which sets the time scale back to 1 and would otherwise end the
    // pause before the reload is called.
    if (c.paused) w.lm()->Pause();
    // The reference turns false when the old manager is destroyed. That shows a reload even where
    // the new scene has the same name as the old one.
    const engine::Ref<LevelManager> first(w.lm());
    ASSERT_TRUE(engine::ActionList::Call(w.lm()->gameObject(), "LevelManager", c.call, {}));
    if (c.before > 0.0f) {
        w.Seconds(c.before);
        EXPECT_TRUE(first) << "reloaded too early";
    }
    w.Seconds(c.after - c.before);
    EXPECT_FALSE(first) << "the scene was not reloaded";
    EXPECT_EQ(w.engine.activeScene()->name(), c.scene);
    if (c.paused) {
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(w.lm()->isCompleted) << "a reload starts a new visit";
        // The completion moved the stored level from 6 to 7 before the reload, and the new visit
        // reads that value.
        EXPECT_EQ(w.lm()->CurrentLevel, 7);
    }
}

// The first two rows are called at time scale 0 and still load on time, which works only because
// these operations end the pause first. Back goes to the menu almost at once and is therefore
// called without a pause.
INSTANTIATE_TEST_SUITE_P(Table, Reload,
                         ::testing::Values(ReloadCase{true, "Restart", 0.15f, 0.3f, "level_cycle"},
                                           ReloadCase{true, "LoadLevel", 3.1f, 3.3f, "level_cycle"},
                                           ReloadCase{false, "Back", 0.0f, 0.05f, "menu"}));

TEST(SkipLevel, ARewardedSkipReloadsIntoTheNextLevel) {
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 4);
    w.Visit();
    w.Seconds(1.5f);
    // Frozen by hand first, so the check below proves that SkipLevel set the ball free again.
    PlayerBody(w)->SetIsKinematic(true);
    w.lm()->SkipLevel(0);
    // The overlay and the frozen ball of the first step end within the same call.
    EXPECT_FALSE(w.Active("/Panels/SkipLevelAD"));
    EXPECT_FALSE(PlayerBody(w)->isKinematic());

    // Opened by hand, so that closing it can be seen as the work of the next call.
    w.Find("/Panels/Reward")->SetActive(true);
    w.lm()->Chk_Coins_skip();  // what the ad manager runs once the video paid its reward
    EXPECT_FALSE(w.Active("/Panels/Reward"));
    // The skip flag is written about 2 s after the reward: not yet at 1.9 s, but there at 2.1 s.
    // The reload follows within the next half second, and the new visit uses the flag to go from
    // level 4 to 5.
    w.Seconds(1.9f);
    EXPECT_EQ(w.Pref(PrefKeys::kSkip), -1);
    w.Seconds(0.2f);
    EXPECT_EQ(w.Pref(PrefKeys::kSkip), 1);
    const engine::Ref<LevelManager> first(w.lm());
    w.Seconds(0.5f);
    ASSERT_FALSE(first);
    EXPECT_EQ(w.lm()->CurrentLevel, 5);
    EXPECT_EQ(w.Pref(PrefKeys::kSkip), 0);
}

TEST(SkipLevel, AVideoClosedEarlyFreezesTheBall) {
    LevelWorld w;
    w.Visit();
    w.Seconds(1.5f);
    // Freed first, so that the freeze after the closed video is a visible change. SetMoveBall then
    // undoes that freeze, and SetMass gives the body the finish mass.
    PlayerBody(w)->SetIsKinematic(false);
    w.lm()->RewardNotAloat_Chk_Coins_skip();
    EXPECT_TRUE(PlayerBody(w)->isKinematic());
    w.lm()->SetMoveBall();
    EXPECT_FALSE(PlayerBody(w)->isKinematic());
    w.lm()->SetMass();
    EXPECT_EQ(PlayerBody(w)->mass, LevelManager::kFinishMass);
}

}  // namespace
}  // namespace zelvo::game::test
