// The finish line (its lists, the delayed completion, the advance of the stored level) and the
// timed finish (its "mm:ss" countdown and its single failure).
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "engine/ui/Text.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/FinishPoint.h"
#include "game/level/FinishTriggerEvent.h"
#include "game/level/ReferenceManager.h"

namespace zelvo::game::test {
namespace {

// Checks two ways of ending a level. The course's FinishTriggerEvent is entered by placing the
// ball, by a scripted run and by direct handler calls; it runs one list at once, completes the
// level after a delay and so advances the stored index. FinishPoint is added to the loaded scene
// by hand with a registry and a text, counts down as frames run and reports its failure through an
// event.
TEST(Finish, TheFinishLineFiresItsListsInOrderAndCompletesOnce) {
    FlowWorld w;
    w.Visit();
    w.Place({0.0f, 0.5f, 47.0f});  // standing in the finish volume
    // Replaces the position given by Place before any frame runs. Place is still needed, as it
    // makes the body dynamic and clears its velocity.
    w.Find("/Player")->transform()->SetPosition({0.0f, 2.5f, 47.0f});
    w.engine.RunFrames(3);
    EXPECT_TRUE(w.Active("/Marks/Instant")) << "the instant list ran on entry";
    EXPECT_FALSE(w.Active("/Marks/Delayed"));
    EXPECT_FALSE(w.lm()->isCompleted) << "the completion waits 0.5 s";
    EXPECT_FLOAT_EQ(w.Body()->mass, LevelManager::kFinishMass);
    EXPECT_TRUE(SmoothFollow::Existing()->LookAtPlayer) << "the finish camera took over";

    // A second entry in the same visit: its own delayed run finds the course completed.
    auto* finish = w.Find("/Courses/Course0/Finish")->GetComponent<FinishTriggerEvent>();
    // Called while the first entry's completion is still pending, so two delayed runs are due
    // within the 0.7 s below. Only the first may advance the index, from 0 to 1.
    finish->OnTriggerEnter(w.BallCollider());
    w.engine.RunSeconds(0.7f);
    EXPECT_TRUE(w.lm()->isCompleted);
    EXPECT_TRUE(w.Active("/Marks/Delayed")) << "the delayed list ran after the completion";
    EXPECT_TRUE(w.Active("/Panels/CompletePanel"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, -1), 1)
        << "advanced once, not twice";

    EXPECT_FALSE(w.Active("/Marks/Exit"));
    finish->OnTriggerExit(w.BallCollider());
    EXPECT_TRUE(w.Active("/Marks/Exit"));
}

// Played by finger from the spawn to the line: the level completes and the stored index
// moves on, which is what the next visit reads.
TEST(Finish, AScriptedRunToTheLineCompletesTheLevelAndAdvancesTheIndex) {
    FlowWorld w;
    w.Script("finish.txt");
    w.Visit();
    // Reading the default of -1 shows that a visit alone stores no level, so the 1 below comes
    // from the completion.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, -1), -1);
    // Ends at the completion or after 720 frames, whichever comes first.
    for (int frame = 0; frame < 60 * 12 && !w.lm()->isCompleted; ++frame) w.engine.Frame();
    ASSERT_TRUE(w.lm()->isCompleted)
        << "the ball ends at z = " << w.Find("/Player")->transform()->position().z;
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, -1), 1);
    EXPECT_EQ(FlowWorld::Chances(), 5) << "no fall on the way";
    w.engine.RunSeconds(3.0f);
    EXPECT_TRUE(w.Active("/Panels/CompletePanel"));
}

TEST(Finish, AnEmptyTagListNeverFires) {
    FlowWorld w;
    w.Visit();
    auto* finish = w.Find("/Courses/Course0/Finish")->GetComponent<FinishTriggerEvent>();
    finish->tags.clear();
    finish->OnTriggerEnter(w.BallCollider());
    // Twice the 0.5 s completion delay, so a completion that was merely late would show up here.
    w.engine.RunSeconds(1.0f);
    EXPECT_FALSE(w.Active("/Marks/Instant"));
    EXPECT_FALSE(w.lm()->isCompleted);
}

TEST(TimedFinish, CountsDownInMinutesAndSecondsAndFailsOnce) {
    FlowWorld w;
    w.Visit();
    engine::Scene* scene = w.engine.activeScene();
    engine::GameObject* refs = scene->CreateObject("Refs");
    auto* registry = refs->AddComponent<ReferenceManager>();
    engine::GameObject* timer = scene->CreateObject("Timer");
    registry->timerText = timer->AddComponent<engine::Text>();
    auto* finishPoint = scene->CreateObject("TimedFinish")->AddComponent<FinishPoint>();
    int failures = 0;
    // Connected before the first frame runs, so no failure can be missed.
    finishPoint->OnLevelFailed.AddListener([&] { ++failures; });

    w.engine.Frame();
    w.engine.Frame();
    EXPECT_EQ(registry->timerText->text(), "00:10");
    while (finishPoint->timeRemaining > 0.5f) w.engine.Frame();
    EXPECT_EQ(registry->timerText->text(), "00:01");
    EXPECT_EQ(failures, 0);
    // Runs well past the remaining half second; a failure raised on each frame after zero would be
    // counted many times.
    w.engine.RunSeconds(2.0f);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(finishPoint->timerIsRunning);
    EXPECT_FLOAT_EQ(finishPoint->timeRemaining, 0.0f);
}

TEST(TimedFinish, FormatTable) {
    // The expected texts fit one second added and the fraction dropped: 59.5 becomes 60 and shows
    // 01:00, and a whole 75.0 becomes 76 and shows 01:16.
    const std::pair<float, const char*> cases[] = {
        {9.99f, "00:10"}, {0.2f, "00:01"}, {59.5f, "01:00"}, {75.0f, "01:16"}};
    for (const auto& [t, shown] : cases) EXPECT_EQ(FinishPoint::Format(t), shown) << t;
}

}  // namespace
}  // namespace zelvo::game::test
