// The gameplay scene as shipped: it loads with every reference the game's checks ask for, the
// paths other features rely on carry what they need, a swipe up starts play and rolls the
// ball, and the pause, settings, complete and failed panels lead where their buttons say.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

#include "GameplayWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowProjector.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "game/ball/Ball.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/CourseChecks.h"
#include "game/level/LevelCompleteActivation.h"
#include "game/level/SceneChecks.h"
#include "game/state/PrefKeys.h"
#include "support/LoadAssert.h"

namespace zelvo::game::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Counts the course files on disk, so that a course added to the folder but not to the level list
// is noticed. It looks at the folder itself and not at folders below it, and a missing folder
// throws, which fails the test.
int CourseFiles() {
    int n = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(ZELVO_ASSETS_DIR) + "/courses")) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 is a starts-with test: course_01.json counts, while
        // old_course_01.json does not.
        if (name.rfind("course_", 0) == 0 && e.path().extension() == ".json") ++n;
    }
    return n;
}

// ---- The scene data ---------------------------------------------------------------------------

TEST(GameplayScene, IsInTheBuildListAndPassesTheGamesSceneChecks) {
    GameplayWorld w;
    const auto& list = w.engine.buildList();
    const auto entry = std::find_if(list.begin(), list.end(),
                                    [](const auto& e) { return e.name == "zelvo_ball"; });
    ASSERT_NE(entry, list.end());
    // The scene file is built into a scratch scene, so the checks see the data as stored, apart
    // from the running scene that Visit opens further down.
    engine::Scene scratch("zelvo_ball", -1, entry->path);
    ASSERT_LOADED(engine::SceneLoader::BuildInto(scratch, entry->path));
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the messages of the checks.
    EXPECT_EQ(SceneChecks::Run(scratch), std::vector<std::string>{});
    EXPECT_EQ(CourseChecks::Run(scratch), std::vector<std::string>{});

    w.Visit();
    LevelManager* lm = w.lm();
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(static_cast<int>(lm->_Levels.size()), CourseFiles())
        << "every course file is in the level list";
    // There may be more reward rows than courses but not fewer, since each course needs its own
    // row.
    ASSERT_GE(lm->LevelsData.size(), lm->_Levels.size());
    // Written as i + 1 < size() because size() - 1 would wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < lm->LevelsData.size(); ++i) {
        EXPECT_LT(lm->LevelsData[i].levelReward, lm->LevelsData[i + 1].levelReward)
            << "rewards rise from level " << i + 1;
    }
    for (std::size_t i = 0; i < lm->_Levels.size(); ++i) {
        ASSERT_TRUE(lm->_Levels[i]);
        // This holds right after the visit; the course being played is shown a little later.
        EXPECT_FALSE(lm->_Levels[i]->activeSelf()) << "courses start hidden";
        // Indexes count from 0 and names from 1, padded to two digits: index 8 is Course09 and
        // index 9 is Course10.
        EXPECT_EQ(lm->_Levels[i]->Path(),
                  "/Courses/Course" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
    }
}

// The paths the courses, the bot and the panels name, with what each must carry.
TEST(GameplayScene, FixedPathsCarryWhatOthersRelyOn) {
    GameplayWorld w;
    w.Visit();
    // Looks through the button's click entries for one that calls the operation on the target. One
    // match is enough, as a button may have several entries, and an entry without a target is
    // passed over. The failure text says whether the button or the call is missing.
    auto calls = [&](const std::string& button, const std::string& target,
                     const std::string& op) -> ::testing::AssertionResult {
        GameObject* go = w.Find(button);
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        if (!b) return ::testing::AssertionFailure() << button << ": no button";
        for (const auto& e : b->onClick.entries) {
            if (e.call == op && e.target && e.target->Path() == target)
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << button << " does not call " << op << " on " << target;
    };
    // Each row pairs a path with a test of what the object must carry; a component pointer turns
    // into true when it is not null. Rows that just return true ask for no more than that the
    // object exists, which the loop asserts before it calls the test.
    const std::vector<std::tuple<std::string, std::function<bool(GameObject&)>>> table = {
        {"/LevelManager", [](GameObject& g) { return g.GetComponent<LevelManager>(); }},
        {"/Player",
         [](GameObject& g) {
             auto* sphere = g.GetComponent<engine::SphereCollider>();
             // The radius can be compared exactly, since 0.5 has an exact binary form.
             return g.CompareTag("Player") && g.GetComponent<engine::Rigidbody>() && sphere &&
                    sphere->radius == 0.5f && g.GetComponent<Ball>() &&
                    g.GetComponent<BallUserControl>();
         }},
        {"/BallPivot", [](GameObject&) { return true; }},
        {"/LookAhead", [](GameObject&) { return true; }},
        {"/Main Camera",
         [](GameObject& g) {
             return g.CompareTag("MainCamera") && g.GetComponent<engine::Camera>() &&
                    g.GetComponent<SmoothFollow>();
         }},
        {"/SoundsManager", [](GameObject& g) { return g.GetComponent<SoundsManager>(); }},
        {"/MainCanvas/PlayButton", [](GameObject& g) { return g.GetComponent<engine::Button>(); }},
        {"/GameCanvas/PauseButton", [](GameObject& g) { return g.GetComponent<engine::Button>(); }},
        {"/Panels/PausePanel/ContinueButton",
         [](GameObject& g) { return g.GetComponent<engine::Button>(); }},
        {"/Panels/FailedPanel/RestartButton",
         [](GameObject& g) { return g.GetComponent<engine::Button>(); }},
        {"/Panels/PiggyPanel/OutOfDrops/NoThanks",
         [](GameObject& g) { return g.GetComponent<engine::Button>() != nullptr; }},
        {"/Panels/CompletePanel",
         [](GameObject& g) { return g.GetComponent<LevelCompleteActivation>(); }},
    };
    for (const auto& [path, ok] : table) {
        GameObject* go = w.Find(path);
        ASSERT_NE(go, nullptr) << path;
        EXPECT_TRUE(ok(*go)) << path << " lacks what it must carry";
    }
    // The operation names are strings in the scene data, so "Paly" must stay spelled as it is
    // there; renaming it means changing both sides.
    EXPECT_TRUE(calls("/MainCanvas/PlayButton", "/LevelManager", "Paly"));
    // The same button must also call the ball, so one press reaches two targets.
    EXPECT_TRUE(calls("/MainCanvas/PlayButton", "/Player", "PlayButton"));
    EXPECT_TRUE(calls("/GameCanvas/PauseButton", "/LevelManager", "Pause"));
    EXPECT_TRUE(calls("/Panels/PausePanel/ContinueButton", "/LevelManager", "Continue"));
    EXPECT_TRUE(calls("/Panels/FailedPanel/RestartButton", "/LevelManager", "Restart"));
    EXPECT_TRUE(
        calls("/Panels/PiggyPanel/OutOfDrops/NoThanks", "/PiggyBank", "OnClickLoadNextLevel"));
    // These are references the scene file fills in, so a moved or renamed object shows up here as
    // a wrong path.
    auto* control = w.Find("/Player")->GetComponent<BallUserControl>();
    EXPECT_EQ(control->playButton->gameObject()->Path(), "/MainCanvas/PlayButton");
    EXPECT_EQ(control->t->gameObject()->Path(), "/BallPivot");
    EXPECT_EQ(control->followFrefab->gameObject()->Path(), "/LookAhead");
}

// The landing test stands on course surfaces only: every solid collider of the scene other
// than the ball is on a ground layer, and no trigger layer is one.
TEST(GameplayScene, GroundLayersAreTheSolidSurfacesWithoutTriggers) {
    GameplayWorld w;
    w.Visit();
    // The mask is read from the ball's control, so the test checks the very value that the landing
    // test uses.
    const engine::LayerMask ground =
        w.Find("/Player")->GetComponent<BallUserControl>()->groundLayers;
    for (const char* layer : {"Ignore Raycast", "Player", "Boundary", "Trigger", "Pickup", "UI"})
        EXPECT_FALSE(ground.Contains(engine::Layers::NameToLayer(layer))) << layer;
    int solids = 0;
    w.engine.ForEachObject([&](GameObject* go) {
        // The ball is solid too, but it must not count as ground, or it could land on itself.
        if (go->CompareTag("Player")) return;
        for (const engine::Collider* c : go->GetComponents<engine::Collider>()) {
            // Triggers do not hold the ball up, so they are left out of the rule.
            if (c->isTrigger) continue;
            ++solids;
            EXPECT_TRUE(ground.Contains(go->layer))
                << go->Path() << " is solid on layer " << engine::Layers::LayerToName(go->layer);
        }
    });
    // Without a lower bound the loop would also pass on a scene that had no colliders at all.
    EXPECT_GT(solids, 50);
}

// The ball's blob shadow never darkens the ball: every part of the ball is on a layer the
// projector ignores (a falling ball drops below the shadow's centre and looked hollow).
TEST(GameplayScene, TheBallsOwnShadowNeverFallsOnIt) {
    GameplayWorld w;
    w.Visit();
    auto* projector = w.Find("/BallPivot/Shadow")->GetComponent<engine::ShadowProjector>();
    ASSERT_NE(projector, nullptr);
    int parts = 0;
    // Held in a std::function captured by reference, because a lambda has no name by which to call
    // itself.
    std::function<void(engine::Transform*)> visit = [&](engine::Transform* t) {
        // Objects without a mesh renderer draw nothing and may be on any layer, but their children
        // are still visited.
        if (t->gameObject()->GetComponent<engine::MeshRenderer>()) {
            ++parts;
            EXPECT_TRUE(projector->ignoreLayers.Contains(t->gameObject()->layer))
                << t->gameObject()->Path();
        }
        for (engine::Transform* c : t->children()) visit(c);
    };
    visit(w.Find("/Player")->transform());
    // Guards against an empty pass: more than a dozen drawn parts must really have been checked.
    EXPECT_GT(parts, 12);
}

// One look per shop ball: no two models share mesh, colour, texture and extra parts, and each
// chance slot holds one image per model, in the same order.
TEST(GameplayScene, ShopBallsHaveDistinctModelsAndMatchingSlotImages) {
    GameplayWorld w;
    w.Visit();
    LevelManager* lm = w.lm();
    ASSERT_GE(lm->playerBalls.size(), 8u);
    std::set<std::string> looks;
    for (const auto& model : lm->playerBalls) {
        ASSERT_TRUE(model);
        // Being below /Player is what makes a model move with the ball.
        EXPECT_EQ(model->transform()->parent()->gameObject()->Path(), "/Player/Models");
        std::string look;
        // The argument takes in inactive children as well, which is needed because the models that
        // are not selected are hidden.
        for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            // The look is one string over all renderers, each adding mesh, texture and colour. Two
            // models that differ only in the place or size of a part would count as the same.
            look += r->mesh + "|" + r->texture + "|" + std::to_string(r->color.r) + "," +
                    std::to_string(r->color.g) + "," + std::to_string(r->color.b) + ";";
        }
        EXPECT_FALSE(look.empty()) << model->Path() << " draws nothing";
        // insert reports false in second when the same string is already in the set.
        EXPECT_TRUE(looks.insert(look).second) << model->Path() << " looks like another ball";
    }
    ASSERT_EQ(lm->rotatingBalls.size(), 5u);
    for (const auto& slot : lm->rotatingBalls) {
        // The count must match because a model and its slot image are chosen by the same index; a
        // slot with fewer children would have nothing to show for the last balls.
        EXPECT_EQ(slot->transform()->childCount(), static_cast<int>(lm->playerBalls.size()))
            << slot->Path();
    }
}

// ---- Play -------------------------------------------------------------------------------------

TEST(GameplayPlay, SwipeUpStartsPlayAndRollsTheBallWithTheSelectedModel) {
    GameplayWorld w;
    // Selection and unlocking are stored separately and both are set before the visit, so the
    // scene finds them when it loads.
    GameplayWorld::SetPref(PrefKeys::kSelectedBallIndex, 3);
    // A player who has used the shop before (a fresh install starts on ball 0).
    GameplayWorld::SetPref(PrefKeys::kBallSelectionOneTime, 1);
    GameplayWorld::SetPref(PrefKeys::UnlockBall(3), 1);
    // Both swipes come after the 2.7 s mark, which leaves time to check the start screen before
    // play begins.
    w.Script(GameplayWorld::SwipeUp(2.8f) + GameplayWorld::SwipeUp(3.6f));
    w.Visit();
    w.Seconds(2.7f);
    auto* control = BallUserControl::Existing();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->gameStart);
    EXPECT_TRUE(w.Active("/MainCanvas/PlayButton"));
    EXPECT_TRUE(w.Active("/Courses/Course01")) << "level 1 plays the first course";
    // The position is taken before the first swipe, as the point from which the roll is measured.
    const Vec3 spawn = w.Find("/Player")->transform()->position();

    w.Seconds(2.3f);
    EXPECT_TRUE(control->gameStart) << "the swipe up started play";
    EXPECT_FALSE(w.Active("/MainCanvas")) << "the start screen is gone";
    EXPECT_TRUE(w.Active("/GameCanvas/Chances")) << "the chance slots show once play starts";
    const Vec3 now = w.Find("/Player")->transform()->position();
    // Height is left out of the distance, so a ball that merely falls does not pass as rolling.
    // The next check covers the fall: less than 1 unit down.
    EXPECT_GT(glm::length(Vec3(now.x - spawn.x, 0, now.z - spawn.z)), 3.0f)
        << "the ball rolled from " << spawn.z << " to " << now.z;
    EXPECT_GT(now.y, spawn.y - 1.0f) << "still on the track";

    LevelManager* lm = w.lm();
    for (std::size_t k = 0; k < lm->playerBalls.size(); ++k) {
        // Every model is checked and not just number 3, so a second model left switched on is
        // caught too.
        EXPECT_EQ(lm->playerBalls[k]->activeSelf(), k == 3) << "ball model " << k;
    }
    for (const auto& slot : lm->rotatingBalls) {
        ASSERT_TRUE(slot->activeSelf()) << slot->Path();
        for (int k = 0; k < slot->transform()->childCount(); ++k) {
            // The image of a slot is picked by child index, so child 3 must stand for ball 3 in
            // each slot.
            EXPECT_EQ(slot->transform()->GetChild(k)->gameObject()->activeSelf(), k == 3)
                << slot->Path() << " child " << k;
        }
    }
    EXPECT_EQ(w.sink->lines, std::vector<std::string>{}) << "no warnings or errors";
}

TEST(GameplayPlay, PauseFreezesTheBallUntilContinue) {
    GameplayWorld w;
    w.Script(GameplayWorld::SwipeUp(2.8f));
    w.Visit();
    // The swipe comes at 2.8 s, so by 3.5 s the ball is in play and moving when the pause begins.
    w.Seconds(3.5f);
    ASSERT_TRUE(BallUserControl::Existing()->gameStart);
    auto* music = w.Find("/SoundsManager")->GetComponent<SoundsManager>()->bgMusic.Get();
    EXPECT_TRUE(music->isPlaying());

    ASSERT_TRUE(w.Press("/GameCanvas/PauseButton"));
    EXPECT_TRUE(w.Active("/Panels/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(music->isPlaying());
    engine::Transform* ball = w.Find("/Player")->transform();
    const Vec3 at = ball->position();
    // Frames go on during this second, although game time stands still with the scale at 0.
    w.Seconds(1.0f);
    // Exact equality is meant: a paused ball may not creep by even a rounding error.
    EXPECT_EQ(ball->position(), at) << "nothing moves while paused";

    ASSERT_TRUE(w.Press("/Panels/PausePanel/ContinueButton"));
    EXPECT_FALSE(w.Active("/Panels/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(music->isPlaying());
    // No further swipe is scripted after the pause, so the ball must move again without new input.
    w.Seconds(0.5f);
    EXPECT_NE(ball->position(), at) << "the ball rolls on";
}

// The back key (Escape, the phone's back button): in play it opens the pause panel and closes
// it again; on the start screen it closes the open panel first.
TEST(GameplayPlay, TheBackKeyPausesPlayAndClosesTheTopmostPanel) {
    GameplayWorld w;
    // The key is followed by a frame, so that the scene has acted on it before the next check.
    auto back = [&] {
        w.engine.GetModule<engine::InputSystem>()->BackKey();
        w.engine.Frame();
    };
    w.Visit();
    w.Seconds(3.0f);
    ASSERT_TRUE(w.Press("/MainCanvas/SettingsButton"));
    back();
    EXPECT_FALSE(w.Active("/Panels/SettingsPanel")) << "the open panel closes first";
    EXPECT_FALSE(w.Active("/Panels/PausePanel")) << "no pause before play";
    EXPECT_TRUE(w.Active("/MainCanvas/PlayButton"));

    // A script given in the middle of a run counts from now: the visit is already past 3 s, yet a
    // swipe at 0.1 s starts play within the next 0.8 s.
    w.Script(GameplayWorld::SwipeUp(0.1f));
    w.Seconds(0.8f);
    ASSERT_TRUE(BallUserControl::Existing()->gameStart);
    back();
    EXPECT_TRUE(w.Active("/Panels/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The same key now closes the panel and must also set the time scale back, or the game would
    // stay frozen without a panel on screen.
    back();
    EXPECT_FALSE(w.Active("/Panels/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// ---- Settings ---------------------------------------------------------------------------------

TEST(GameplaySettings, PanelOpensWithItsMusicAndClosesBackToTheStartScreen) {
    GameplayWorld w;
    w.Visit();
    w.Seconds(3.0f);
    auto* sounds = w.Find("/SoundsManager")->GetComponent<SoundsManager>();
    ASSERT_TRUE(w.Press("/MainCanvas/SettingsButton"));
    EXPECT_TRUE(w.Active("/Panels/SettingsPanel"));
    EXPECT_FALSE(w.Active("/MainCanvas/LevelNumAnim/LevelNumber"));
    // The track stops and the panel plays a source of its own, held by the level manager.
    EXPECT_FALSE(sounds->bgMusic->isPlaying());
    auto* panelMusic = w.lm()->settingsSound.Get();
    ASSERT_NE(panelMusic, nullptr);
    EXPECT_TRUE(panelMusic->isPlaying());
    EXPECT_EQ(panelMusic->volume, 1.0f);

    ASSERT_TRUE(w.Press("/Panels/SettingsPanel/Card/PrivacyButton"));
    ASSERT_TRUE(w.Press("/Panels/SettingsPanel/Card/MoreGamesButton"));
    const auto& urls = w.engine.GetModule<engine::DeviceModule>()->openedUrls();
    // The addresses come from the settings, so the test asks for two different ones; this catches
    // both buttons being tied to the same link.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_NE(urls[0], urls[1]);

    ASSERT_TRUE(w.Press("/Panels/SettingsPanel/Card/CloseButton"));
    EXPECT_FALSE(w.Active("/Panels/SettingsPanel"));
    EXPECT_TRUE(w.Active("/MainCanvas/LevelNumAnim/LevelNumber"));
    EXPECT_TRUE(sounds->bgMusic->isPlaying());
    EXPECT_TRUE(w.Active("/MainCanvas/PlayButton")) << "back on the start screen";
}

// Stored switches hold from the first frame of a visit, not only after the 2 s re-apply.
TEST(GameplaySettings, SoundsStoredOffAreSilentFromTheFirstFrame) {
    GameplayWorld w;
    // Stored before the visit, as the first frame already has to obey both switches.
    engine::PlayerPrefs::SetInt(PrefKeys::kMusic, 1);
    engine::PlayerPrefs::SetInt(PrefKeys::kSfx, 1);
    w.Visit();
    auto* sounds = w.Find("/SoundsManager")->GetComponent<SoundsManager>();
    const engine::SilentAudioBackend* backend =
        w.engine.GetModule<engine::AudioSystem>()->silentBackend();
    // The voice checks below need the silent backend, which keeps the state of each voice; without
    // it there is nothing to read.
    ASSERT_NE(backend, nullptr);
    int playingFrames = 0;
    // 180 frames are 3 s at 60 frames a second, which takes the run past the second time the
    // switches are applied.
    for (int frame = 0; frame < 180; ++frame) {
        w.engine.Frame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(sounds->bgMusic->volume, 0.0f);
        EXPECT_EQ(sounds->buttonClick->volume, 0.0f);
        // A source may have no voice yet in a frame, so the state can be null. The gain is what
        // the backend received, and it must be 0 as well as the volume on the component.
        if (const auto* voice = backend->State(sounds->bgMusic->voice()); voice && voice->playing) {
            ++playingFrames;
            ASSERT_EQ(voice->gain, 0.0f);
        }
    }
    // Without this the gain check could pass by never having run.
    EXPECT_GT(playingFrames, 0) << "track 1 plays, silently";
    // The history holds the volume of each play, so a track that was started loud and turned down
    // within the same frame is caught here.
    for (const auto& play : w.engine.GetModule<engine::AudioSystem>()->history()) {
        if (play.clip == sounds->bgMusic->clip->name()) {
            EXPECT_EQ(play.volume, 0.0f);
        }
    }
}

// A link that no browser can open says so on screen for a moment.
TEST(GameplaySettings, ALinkNoBrowserOpensShowsANotice) {
    GameplayWorld w;
    w.Visit();
    w.Seconds(3.0f);
    // The program path does not exist, so opening a page fails without starting anything on the
    // machine.
    w.engine.GetModule<engine::DeviceModule>()->SetBrowserProgram("/nonexistent/zelvo-browser");
    ASSERT_TRUE(w.Press("/MainCanvas/SettingsButton"));
    EXPECT_FALSE(w.Shown("/Panels/Notice/Box"));
    ASSERT_TRUE(w.Press("/Panels/SettingsPanel/Card/PrivacyButton"));
    EXPECT_TRUE(w.Shown("/Panels/Notice/Box"));
    EXPECT_EQ(w.TextOf("/Panels/Notice/Box/Label"), "No browser could open the page");
    w.Seconds(2.0f);
    ASSERT_TRUE(w.Press("/Panels/SettingsPanel/Card/MoreGamesButton"));
    // This is 4 s after the first failure but 2 s after the second. Had the second one not
    // restarted the time, the box would be gone; 0.7 s later it is, so one showing lasts between 2
    // and 2.7 s.
    w.Seconds(2.0f);
    EXPECT_TRUE(w.Shown("/Panels/Notice/Box")) << "a second failure shows it for a full time again";
    w.Seconds(0.7f);
    EXPECT_FALSE(w.Shown("/Panels/Notice/Box"));
    EXPECT_TRUE(w.Shown("/Panels/SettingsPanel")) << "the panel stays as it was";
}

// Each switch stores 1 when it is turned off and 0 when turned on again, and shows the state.
TEST(GameplaySettings, SwitchesStoreOneForOffAndZeroForOn) {
    GameplayWorld w;
    w.Visit();
    w.Seconds(3.0f);
    ASSERT_TRUE(w.Press("/MainCanvas/SettingsButton"));
    const std::vector<std::pair<std::string, std::string>> switches = {
        {"MusicToggle", PrefKeys::kMusic},
        {"SfxToggle", PrefKeys::kSfx},
        {"HapticsToggle", PrefKeys::kHaptics}};
    for (const auto& [name, key] : switches) {
        SCOPED_TRACE(name);
        // Each switch has two buttons, On and Off, of which the one for the present state is
        // active. Pressing the visible On therefore turns the switch off.
        const std::string base = "/Panels/SettingsPanel/Card/" + name;
        EXPECT_TRUE(w.Active(base + "/On")) << "a fresh install has everything on";
        EXPECT_FALSE(w.Active(base + "/Off"));
        ASSERT_TRUE(w.Press(base + "/On"));
        // The stored sense is reversed: 1 is off and 0 is on, so a fresh store with nothing in it
        // means on.
        EXPECT_EQ(GameplayWorld::Pref(key), 1);
        EXPECT_TRUE(w.Active(base + "/Off"));
        EXPECT_FALSE(w.Active(base + "/On"));
        ASSERT_TRUE(w.Press(base + "/Off"));
        EXPECT_EQ(GameplayWorld::Pref(key), 0);
        EXPECT_TRUE(w.Active(base + "/On"));
    }
    // Music off silences the panel's own music at once.
    ASSERT_TRUE(w.Press("/Panels/SettingsPanel/Card/MusicToggle/On"));
    EXPECT_EQ(w.lm()->settingsSound->volume, 0.0f);

    // Opened again, each switch shows what the store holds.
    ASSERT_TRUE(w.Press("/Panels/SettingsPanel/Card/CloseButton"));
    // The value is written while the panel is closed, so the panel can show it only by reading the
    // store again on opening.
    engine::PlayerPrefs::SetInt(PrefKeys::kHaptics, 1);
    ASSERT_TRUE(w.Press("/MainCanvas/SettingsButton"));
    // Music was left off by the last press, sfx ended switched on again, and haptics was just
    // stored as off.
    for (const auto& [name, off] : std::vector<std::pair<std::string, bool>>{
             {"MusicToggle", true}, {"SfxToggle", false}, {"HapticsToggle", true}}) {
        const std::string base = "/Panels/SettingsPanel/Card/" + name;
        EXPECT_EQ(w.Active(base + "/Off"), off) << name;
        EXPECT_EQ(w.Active(base + "/On"), !off) << name;
    }
}

// ---- Complete and failed panels ---------------------------------------------------------------

TEST(GameplayPanels, CompleteSequenceEndsInThePiggyBankWhoseLeavePlaysTheNextCourse) {
    GameplayWorld w;
    w.Script(GameplayWorld::SwipeUp(2.8f));
    w.Visit();
    w.Seconds(3.5f);
    // Called directly, so the test does not have to steer the ball to the finish.
    w.lm()->InitComplete();  // what the finish line does after its delay
    EXPECT_TRUE(w.Active("/Panels/CompletePanel/Content"));
    EXPECT_FALSE(w.Active("/GameCanvas"));
    EXPECT_EQ(w.TextOf("/Panels/CompletePanel/Content/Card/LevelNumber"), "1");
    // The stored level counts from 0 and has already moved on: 1 is the second course, while the
    // card above still shows the finished level as 1.
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kCurrentLevel), 1);
    EXPECT_FALSE(w.Active("/Panels/PiggyPanel"));

    ASSERT_TRUE(w.Press("/Panels/CompletePanel/Content/Card/NextButton"));
    EXPECT_FALSE(w.Active("/Panels/CompletePanel/Content/Card/NextButton")) << "pressed once";
    // The reward comes from row 1, the level already moved on to, and not from row 0 of the course
    // just finished.
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kReward), w.lm()->LevelsData[1].levelReward);
    w.Seconds(3.2f);
    EXPECT_TRUE(w.Active("/Panels/PiggyPanel/DropButton"));
    EXPECT_FALSE(w.Active("/Panels/CompletePanel/Content"));
    EXPECT_FALSE(w.Active("/Courses/Course01"));

    // A Ref turns false once its object is destroyed, which is how the test sees that the old
    // scene has really gone.
    const engine::Ref<LevelManager> before(w.lm());
    ASSERT_TRUE(w.Press("/Panels/PiggyPanel/DropButton"));
    // The drop has to play out before the panel offers the button that leads on.
    w.Seconds(6.0f);
    ASSERT_TRUE(w.Press("/Panels/PiggyPanel/OutOfDrops/NoThanks"));
    w.Seconds(3.4f);
    ASSERT_FALSE(before) << "the scene was loaded again";
    // The level is 1 counted from 0, so the top bar reads 2 and the course shown below is
    // Course02.
    EXPECT_EQ(w.lm()->CurrentLevel, 1);
    EXPECT_EQ(w.TextOf("/GameCanvas/TopBar/LevelNumber2"), "2");
    // The course appears a while after the scene has loaded, so the test waits again before it
    // looks.
    w.Seconds(1.0f);
    EXPECT_TRUE(w.Active("/Courses/Course02"));
    EXPECT_FALSE(w.Active("/Courses/Course01"));
    EXPECT_EQ(w.sink->lines, std::vector<std::string>{});
}

TEST(GameplayPanels, OutOfChancesTheFailedPanelRestartsWithFiveChances) {
    GameplayWorld w;
    w.Script(GameplayWorld::SwipeUp(2.8f));
    w.Visit();
    w.Seconds(3.5f);
    // The chances are set to 0 before the failure, because it is with none left that this panel is
    // due.
    GameplayWorld::SetPref(PrefKeys::kChance, 0);
    w.lm()->LevelFailed();
    EXPECT_TRUE(w.Active("/Panels/FailedPanel"));
    EXPECT_TRUE(w.Active("/Panels/FailedPanel/RefillButton"));
    // The press itself succeeds but has no effect, so the panel must still be open after it.
    ASSERT_TRUE(w.Press("/Panels/FailedPanel/RefillButton")) << "no video to buy: nothing";
    EXPECT_TRUE(w.Active("/Panels/FailedPanel")) << "still offering the restart";

    // Kept for comparison and not to be followed: the restart loads the scene again and destroys
    // this object.
    const LevelManager* before = w.lm();
    ASSERT_TRUE(w.Press("/Panels/FailedPanel/RestartButton"));
    w.Seconds(0.5f);
    ASSERT_NE(w.lm(), before);
    EXPECT_FALSE(w.Active("/Panels/FailedPanel"));
    // The restart fills the chances up from 0 to 5, while the level below stays at 0, the first
    // course.
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kChance), 5);
    EXPECT_EQ(w.lm()->CurrentLevel, 0) << "the same level again";
}

}  // namespace
}  // namespace zelvo::game::test
