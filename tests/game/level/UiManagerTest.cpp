// The in-game UI manager on the gameplay fixture with a scene reference registry added:
// pause at a thousandth of speed, level unlock at the timed finish, the failed panel, the
// control-set switch, next level and the video-reward wait path.
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Reachability.h"
#include "game/level/Activity.h"
#include "game/level/ReferenceManager.h"
#include "game/level/UiManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::Reachability;

// Calls the UI manager's handlers directly and reads back active flags, stored preferences, the
// time scale, log lines and pending invokes. SetUp gives each test its own engine with stored
// level 3, then adds a UiManager and a ReferenceManager to the running scene. The registry's
// panels and control objects are bare GameObjects, so only their active flags carry meaning. Their
// starting flags are the opposite of what the first handler call should leave, which keeps a check
// from passing on the initial state.
class UiManagerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        w.SetPref(PrefKeys::kCurrentLevel, 3);
        w.Visit();
        w.Seconds(0.8f);  // course 3 and its activator are active
        engine::Scene* scene = w.engine.activeScene();
        ui = scene->CreateObject("UiManager")->AddComponent<UiManager>();
        registry = scene->CreateObject("ReferenceManager")->AddComponent<ReferenceManager>();
        auto make = [&](const char* name, bool active) {
            GameObject* go = scene->CreateObject(name);
            go->SetActive(active);
            return go;
        };
        registry->pausePanel = make("Pause", false);
        registry->completePanel = make("Complete", false);
        registry->failedPanel = make("Failed", false);
        registry->gamePlayPanel = make("GamePlay", true);
        registry->StarterPlayer = make("StarterPlayer", true);
        registry->StarterCamera = make("StarterCamera", true);
        registry->StarterCanvas = make("StarterCanvas", true);
        registry->StarterFollowCamera = make("StarterFollowCamera", true);
        registry->RCCCamera = make("RCCCamera", false);
        registry->RCCCanvas = make("RCCCanvas", false);
        registry->RCCPlayer = make("RCCPlayer", false);
        // These two references belong to the UiManager itself, not to the registry. Both start off
        // so that StartRace has to turn them on.
        ui->cameraRCC = make("RaceCamera", false);
        ui->canvas = make("RaceCanvas", false);
        // The override is static, so it is set again for each test; a test that ends with
        // NotReachable then does not pass that on to the next one.
        Reachability::SetOverride(Reachability::ReachableViaLocalAreaNetwork);
    }
    // An unset reference counts as off. EXPECT_FALSE(On(...)) therefore also passes for an empty
    // field; only EXPECT_TRUE shows that the object is there.
    static bool On(const engine::Ref<GameObject>& r) { return r && r->activeSelf(); }

    LevelWorld w;
    UiManager* ui = nullptr;
    ReferenceManager* registry = nullptr;
};

TEST_F(UiManagerWorld, PauseCrawlsAtAThousandthAndResumeRestoresSpeed) {
    LogCapture log;
    ui->GamePaused();
    EXPECT_TRUE(On(registry->pausePanel));
    EXPECT_EQ(engine::Time::timeScale(), UiManager::kPausedTimeScale);
    ui->Resume();
    EXPECT_FALSE(On(registry->pausePanel));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The capture has been open since before the first pause, so this covers the online pause and
    // resume, and the count of 1 below belongs to the offline pause alone.
    EXPECT_FALSE(log.Contains("Internet Not Connected"));

    Reachability::SetOverride(Reachability::NotReachable);
    ui->GamePaused();  // offline: only the log line, the pause goes on
    EXPECT_EQ(log.Count("Internet Not Connected"), 1);
    // Resume closed the panel above, so the offline pause must have opened it again.
    EXPECT_TRUE(On(registry->pausePanel));
}

// One row: the stored unlock value before the finish, the level being finished, and the stored
// value expected afterwards. In {3, 3, 4} the furthest level is finished and the value moves on;
// in {3, 1, 3} an old level is replayed and it stays.
struct UnlockCase {
    int unlocked;
    int level;
    int after;
};

// UiManagerWorld is a plain fixture, so the parameter interface is mixed in here to give TEST_P
// its GetParam.
class LevelUnlock : public UiManagerWorld, public ::testing::WithParamInterface<UnlockCase> {};

// Only finishing the furthest unlocked level unlocks the next; replaying an old one does not.
TEST_P(LevelUnlock, TimedFinishCompletesAndUnlocksTheNextLevel) {
    w.SetPref(PrefKeys::kUnlockedLevels, GetParam().unlocked);
    // Written straight to the manager because SetUp has already visited with level 3; the row's
    // level has to replace it before LevelComplete compares.
    w.lm()->CurrentLevel = GetParam().level;
    ui->LevelComplete();
    EXPECT_EQ(w.Pref(PrefKeys::kUnlockedLevels), GetParam().after);
    EXPECT_TRUE(On(registry->completePanel));
    EXPECT_FALSE(On(registry->gamePlayPanel));
    // The registry's StarterPlayer and the scene's /Player are separate objects, and the finish
    // has to hide both.
    EXPECT_FALSE(On(registry->StarterPlayer));
    EXPECT_FALSE(w.Active("/Player")) << "the activator's player is hidden";
}

INSTANTIATE_TEST_SUITE_P(Table, LevelUnlock,
                         ::testing::Values(UnlockCase{3, 3, 4}, UnlockCase{3, 1, 3},
                                           UnlockCase{0, 0, 1}));

TEST_F(UiManagerWorld, LevelFailedShowsTheFailedPanel) {
    ui->LevelFailed();
    EXPECT_TRUE(On(registry->failedPanel));
    EXPECT_FALSE(On(registry->gamePlayPanel));
}

TEST_F(UiManagerWorld, SwitchingControlsTwiceRestoresTheStarterSet) {
    ui->SwitchControlls();
    EXPECT_TRUE(ui->rccControlls);
    for (auto* r : {&registry->RCCCamera, &registry->RCCCanvas, &registry->RCCPlayer})
        EXPECT_TRUE(On(*r));
    for (auto* r : {&registry->StarterCamera, &registry->StarterCanvas, &registry->StarterPlayer,
                    &registry->StarterFollowCamera})
        EXPECT_FALSE(On(*r));
    // The second call has to undo the first completely: three objects go off again and four come
    // back on.
    ui->SwitchControlls();
    EXPECT_FALSE(ui->rccControlls);
    for (auto* r : {&registry->RCCCamera, &registry->RCCCanvas, &registry->RCCPlayer})
        EXPECT_FALSE(On(*r));
    for (auto* r : {&registry->StarterCamera, &registry->StarterCanvas, &registry->StarterPlayer,
                    &registry->StarterFollowCamera})
        EXPECT_TRUE(On(*r));
}

TEST_F(UiManagerWorld, StartRaceShowsTheRaceCameraAndCanvas) {
    ui->StartRace();
    EXPECT_TRUE(On(ui->cameraRCC));
    EXPECT_TRUE(On(ui->canvas));
}

// Without the loading screen, Next still advances the counter (once per visit) and stays.
TEST_F(UiManagerWorld, NextAdvancesTheCounterOnceAndLoadsNothingWithoutALoader) {
    // SetUp stored level 3, so two calls in one visit must leave 4, not 5.
    ui->Next();
    ui->Next();
    EXPECT_EQ(w.Pref(PrefKeys::kCurrentLevel), 4);
    // The reference becomes empty once its LevelManager is destroyed, so it is still set at the
    // end only if the scene was not replaced.
    const engine::Ref<LevelManager> visit(w.lm());
    ui->Restart();
    ui->MainMenu();
    // Frames are run before the check so that a load requested for a later frame would have had
    // time to happen.
    w.Seconds(0.5f);
    EXPECT_TRUE(visit) << "nothing was loaded";
}

TEST_F(UiManagerWorld, VideoRewardWaitsAndPaysNothing) {
    ui->VideoAdReward();
    EXPECT_TRUE(ui->IsInvoking("waitAD_now"));
    // A quarter second lies after the first invoke has fired and before the second one has, so the
    // chain is caught halfway.
    w.Seconds(0.25f);
    EXPECT_TRUE(ui->IsInvoking("waitAD_Later"));
    w.Seconds(3.0f);
    // Without a name IsInvoking asks about all pending invokes, so the whole chain has to be
    // finished by now.
    EXPECT_FALSE(ui->IsInvoking());

    Reachability::SetOverride(Reachability::NotReachable);
    LogCapture log;
    ui->VideoAdReward();
    EXPECT_FALSE(ui->IsInvoking());
    EXPECT_EQ(log.Count("Internet Not Connected"), 1);
}

}  // namespace
}  // namespace zelvo::game::test
