// The timed activators, the cut-scene skip, the lightmap swap, the extra scenes loaded on top
// of a course and the objects that survive scene changes, through the frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CourseRig.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Time.h"
#include "engine/render/LightmapSettings.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "game/course/ActionEvent.h"
#include "game/course/ChangeLightmap.h"
#include "game/course/DisableObj.h"
#include "game/course/Enableitems.h"
#include "game/course/FadeScreen.h"
#include "game/course/FunctionCallingPlayer.h"
#include "game/course/HideGameObject.h"
#include "game/course/HideObject.h"
#include "game/course/ObjectOnOff.h"
#include "game/course/OnEnableDelay.h"
#include "game/course/TimelineEvent.h"
#include "game/course/TimelineManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ReferenceManager.h"
#include "game/level/UiManager.h"

namespace zelvo::game::test {
namespace {

using engine::Ref;

// An object that stays switched off while its components are set up, as scene data would be.
template <class T>
T* Parked(CourseRig& rig, const std::string& name) {
    GameObject* go = rig.Point(name, Vec3(0.0f));
    go->SetActive(false);
    return go->AddComponent<T>();
}

engine::ActionEntry Hide(GameObject* target) {
    return {Ref<GameObject>(target), "", "SetActive", engine::OpArg(false), "/" + target->name};
}

// Each activator waits 1 s after its host's activation and then hides something.
struct Armed {
    GameObject* host = nullptr;
    std::function<bool()> fired;
};

struct TimedCase {
    const char* name;
    bool realTime;       // counts real seconds, so a zero time scale does not hold it
    bool hidesItsOwner;  // what it hides is its host
    std::function<Armed(CourseRig&)> make;
};

std::function<bool()> Gone(GameObject* go) {
    const Ref<GameObject> ref(go);
    return [ref] { return !ref || !ref->activeSelf(); };
}

template <class T>
Armed Arm(T* c, std::function<bool()> fired) {
    c->gameObject()->SetActive(true);
    return {c->gameObject(), std::move(fired)};
}

const std::vector<TimedCase>& TimedCases() {
    static const std::vector<TimedCase> cases = {
        {"HideGameObject, own object", true, true,
         [](CourseRig& rig) {
             auto* c = Parked<HideGameObject>(rig, "Toast");
             c->DelayTime = 1.0f;
             return Arm(c, Gone(c->gameObject()));
         }},
        {"HideGameObject, target", true, false,
         [](CourseRig& rig) {
             GameObject* target = rig.Point("Target", Vec3(0.0f));
             auto* c = Parked<HideGameObject>(rig, "Hider");
             c->DelayTime = 1.0f;
             c->HideTargetItem = true;
             c->TargetItem = target;
             const Ref<GameObject> host(c->gameObject());
             return Arm(c, [target = Ref<GameObject>(target), host] {
                 return !target->activeSelf() && host->activeSelf();
             });
         }},
        {"DisableObj, target", false, false,
         [](CourseRig& rig) {
             GameObject* target = rig.Point("Target", Vec3(0.0f));
             auto* c = Parked<DisableObj>(rig, "Disabler");
             c->Delay = 1.0f;
             c->Target = target;
             return Arm(c, Gone(target));
         }},
        {"DisableObj, own object", false, true,
         [](CourseRig& rig) {
             auto* c = Parked<DisableObj>(rig, "Disabler");
             c->Delay = 1.0f;
             return Arm(c, Gone(c->gameObject()));
         }},
        {"HideObject", false, true,
         [](CourseRig& rig) {
             auto* c = Parked<HideObject>(rig, "Burst");
             c->HideTime = 1.0f;
             return Arm(c, Gone(c->gameObject()));
         }},
        {"OnEnableDelay", false, false,
         [](CourseRig& rig) {
             GameObject* target = rig.Point("Target", Vec3(0.0f));
             auto* c = Parked<OnEnableDelay>(rig, "Delayer");
             c->delay = 1.0f;
             c->EnableDelay.entries.push_back(Hide(target));
             return Arm(c, Gone(target));
         }},
        {"ObjectOnOff, Off list", false, false,
         [](CourseRig& rig) {
             GameObject* target = rig.Point("Barrier", Vec3(0.0f));
             auto* c = Parked<ObjectOnOff>(rig, "Switch");
             c->JustOff = true;
             c->OffDelay = 1.0f;
             c->Off.emplace_back(target);
             return Arm(c, Gone(target));
         }},
        {"FadeScreen", false, true,
         [](CourseRig& rig) {
             auto* c = Parked<FadeScreen>(rig, "Cover");
             c->time = 1.0f;
             const Ref<GameObject> ref(c->gameObject());
             return Arm(c, [ref] { return !ref; });
         }},
    };
    return cases;
}

TEST(TimedActivators, GameTimeWaitsStopAtTimeScaleZeroRealTimeOnesDoNot) {
    for (const TimedCase& row : TimedCases()) {
        SCOPED_TRACE(row.name);
        CourseRig rig;
        const Armed armed = row.make(rig);
        rig.Seconds(0.9f);
        EXPECT_FALSE(armed.fired()) << "before its 1 s";
        engine::Time::SetTimeScale(0.0f);
        rig.Seconds(2.0f);
        EXPECT_EQ(armed.fired(), row.realTime) << "after 2 s of real time at time scale 0";
        engine::Time::SetTimeScale(1.0f);
        rig.Seconds(0.2f);
        EXPECT_TRUE(armed.fired()) << "once game time has passed 1 s";
    }
}

TEST(TimedActivators, DeactivationCancelsTheWaitAndActivationStartsItAgain) {
    for (const TimedCase& row : TimedCases()) {
        if (row.hidesItsOwner) continue;  // switching the host off is what they do
        SCOPED_TRACE(row.name);
        CourseRig rig;
        const Armed armed = row.make(rig);
        rig.Seconds(0.5f);
        armed.host->SetActive(false);
        rig.Seconds(2.0f);
        EXPECT_FALSE(armed.fired()) << "cancelled";
        armed.host->SetActive(true);
        rig.Seconds(0.9f);
        EXPECT_FALSE(armed.fired()) << "0.9 s after the new activation";
        rig.Seconds(0.2f);
        EXPECT_TRUE(armed.fired()) << "1.1 s after the new activation";
    }
}

// The switch of a timed door: the On lamp after 2 s, the barrier gone after 1 s.
struct Door {
    Door() {
        lamp = rig.Point("Lamp", Vec3(0.0f));  // shown in the scene, as a designer may leave it
        barrier = rig.Point("Barrier", Vec3(0.0f));
        onOff = Parked<ObjectOnOff>(rig, "Switch");
        onOff->JustOn = onOff->JustOff = true;
        onOff->OnDelay = 2.0f;
        onOff->OffDelay = 1.0f;
        onOff->On = {Ref<GameObject>(lamp), Ref<GameObject>()};  // empty entries are skipped
        onOff->Off = {Ref<GameObject>(), Ref<GameObject>(barrier)};
    }
    void Switch(bool on) { onOff->gameObject()->SetActive(on); }

    CourseRig rig;
    GameObject* lamp = nullptr;
    GameObject* barrier = nullptr;
    ObjectOnOff* onOff = nullptr;
};

TEST(ObjectOnOff, DeactivatedBeforeOnDelayHidesTheOnObjectsAndReactivationRestarts) {
    Door door;
    door.Switch(true);
    door.rig.Seconds(1.5f);
    EXPECT_FALSE(door.barrier->activeSelf()) << "Off list hidden after OffDelay";
    door.Switch(false);
    EXPECT_FALSE(door.lamp->activeSelf()) << "On list hidden although never shown";
    EXPECT_TRUE(door.barrier->activeSelf()) << "Off list shown again";
    door.rig.Seconds(3.0f);
    EXPECT_FALSE(door.lamp->activeSelf()) << "the cancelled OnDelay never fires";
    EXPECT_TRUE(door.barrier->activeSelf());

    door.Switch(true);
    door.rig.Seconds(1.8f);
    EXPECT_FALSE(door.lamp->activeSelf()) << "the delay starts again at the activation";
    EXPECT_FALSE(door.barrier->activeSelf());
    door.rig.Seconds(0.4f);
    EXPECT_TRUE(door.lamp->activeSelf());
}

TEST(Enableitems, TargetLevelFourShowsItemsFromLevelFiveOn) {
    for (int level = 0; level <= 6; ++level) {
        SCOPED_TRACE("CurrentLevel " + std::to_string(level));
        CourseRig rig;
        auto* lm = Parked<LevelManager>(rig, "LevelManager");
        lm->IsTestMode = true;
        lm->CurrentLevel = level;
        lm->gameObject()->SetActive(true);
        GameObject* shownBefore = rig.Point("Extra", Vec3(0.0f));
        GameObject* hiddenBefore = rig.Point("Spikes", Vec3(0.0f));
        hiddenBefore->SetActive(false);
        auto* items = Parked<Enableitems>(rig, "Items");
        items->targetLevel = 4;
        items->Items = {Ref<GameObject>(shownBefore), Ref<GameObject>(),
                        Ref<GameObject>(hiddenBefore)};
        items->gameObject()->SetActive(true);
        const bool expected = level >= 5;
        EXPECT_EQ(shownBefore->activeSelf(), expected);
        EXPECT_EQ(hiddenBefore->activeSelf(), expected);
    }
}

// A director with a 3 s timeline, the registry's skip button (hidden) and a timeline manager.
struct CutScene {
    CutScene() {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->length = 3.0f;
        director = Parked<engine::TimelinePlayer>(rig, "Director");
        director->playOnAwake = false;
        director->timeline = clip;
        director->gameObject()->SetActive(true);
        skip = Parked<engine::Button>(rig, "Skip");
        auto* registry = Parked<ReferenceManager>(rig, "ReferenceManager");
        registry->cutSceneSkipButton = skip;
        registry->gameObject()->SetActive(true);
        manager = Parked<TimelineManager>(rig, "CutScene");
        manager->director = director;
        director->stopped += [this](engine::TimelinePlayer*) { ++stops; };
    }
    bool SkipShown() const { return skip->gameObject()->activeSelf(); }

    CourseRig rig;
    engine::TimelinePlayer* director = nullptr;
    engine::Button* skip = nullptr;
    TimelineManager* manager = nullptr;
    int stops = 0;
};

TEST(TimelineManager, TwoActivationsThenASkipStopTheDirectorOnce) {
    CutScene cut;
    cut.manager->gameObject()->SetActive(true);
    cut.manager->gameObject()->SetActive(false);
    cut.manager->gameObject()->SetActive(true);
    cut.director->Play();
    EXPECT_TRUE(cut.SkipShown());
    // Each "played" handler replaces the run-time listeners, so one skip listener remains.
    EXPECT_EQ(cut.skip->onClick.listenerCount(), 1u);
    cut.rig.Step();
    ASSERT_TRUE(cut.skip->Press());
    EXPECT_EQ(cut.director->state(), engine::TimelineState::Stopped);
    EXPECT_EQ(cut.stops, 1);
    EXPECT_FALSE(cut.SkipShown());
    cut.rig.Seconds(4.0f);
    EXPECT_EQ(cut.stops, 1) << "a skipped cut-scene does not end a second time";
}

TEST(TimelineManager, HandlersWorkWhileInactiveAndHideTheButtonAtTheEnd) {
    CutScene cut;
    cut.manager->gameObject()->SetActive(true);
    cut.manager->gameObject()->SetActive(false);
    cut.director->Play();
    EXPECT_TRUE(cut.SkipShown()) << "subscribed handlers outlive the activation";
    cut.rig.Seconds(3.5f);
    EXPECT_EQ(cut.director->state(), engine::TimelineState::Stopped);
    EXPECT_FALSE(cut.SkipShown()) << "the cut-scene ran out";

    // Another director's "played" is not this manager's cut-scene.
    auto* other = Parked<engine::TimelinePlayer>(cut.rig, "Other");
    other->playOnAwake = false;
    other->timeline = cut.director->timeline;
    other->gameObject()->SetActive(true);
    other->Play();
    EXPECT_FALSE(cut.SkipShown());
}

TEST(TimelineEvent, ActivationShowsSkipAndRunsItsEventsSkipStopsTheDirector) {
    CutScene cut;
    GameObject* intro = cut.rig.Point("IntroCamera", Vec3(0.0f));
    intro->SetActive(false);
    GameObject* hud = cut.rig.Point("Hud", Vec3(0.0f));
    auto* event = Parked<TimelineEvent>(cut.rig, "Intro");
    event->director = cut.director;
    event->TimelineStartEvent.entries.push_back(
        {Ref<GameObject>(intro), "", "SetActive", engine::OpArg(true), "/IntroCamera"});
    event->TimelineEndEvent.entries.push_back(Hide(hud));
    cut.director->Play();
    event->gameObject()->SetActive(true);
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_TRUE(cut.SkipShown());
    ASSERT_TRUE(cut.skip->Press());
    EXPECT_EQ(cut.director->state(), engine::TimelineState::Stopped);
    EXPECT_FALSE(cut.SkipShown());
    EXPECT_TRUE(hud->activeSelf()) << "the end event belongs to the deactivation";
    event->gameObject()->SetActive(false);
    EXPECT_FALSE(hud->activeSelf());
}

TEST(FadeScreen, DefaultTimeDestroysItsObjectAfterTwoSecondsOfGameTime) {
    CourseRig rig;
    GameObject* cover = rig.Point("Cover", Vec3(0.0f));
    EXPECT_FLOAT_EQ(cover->AddComponent<FadeScreen>()->time, 2.0f);
    const Ref<GameObject> ref(cover);
    rig.Seconds(1.9f);
    EXPECT_TRUE(ref);
    rig.Seconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST(ChangeLightmap, EverySlotTakesTheRecordAndAnEmptyListStaysEmpty) {
    CourseRig rig;
    auto* swap = rig.Point("Night", Vec3(0.0f))->AddComponent<ChangeLightmap>();
    swap->_dir = "noise seed 2";
    swap->_light = "checker cells 4";
    swap->_shadow = "blob";
    swap->Load();
    EXPECT_TRUE(engine::LightmapSettings::lightmaps().empty());

    engine::LightmapSettings::SetLightmaps({{"a", "b", "c"}, {"d", "e", "f"}, {}});
    ASSERT_TRUE(engine::ActionList::Call(swap->gameObject(), "", "Load", {}));
    const std::vector<engine::LightmapData> list = engine::LightmapSettings::lightmaps();
    ASSERT_EQ(list.size(), 3u);
    for (const engine::LightmapData& slot : list) {
        EXPECT_EQ(slot.lightmapColor, "checker cells 4");
        EXPECT_EQ(slot.lightmapDir, "noise seed 2");
        EXPECT_EQ(slot.shadowMask, "blob");
    }
}

TEST(ActionEvent, OnlyItsOwnTextInvokesTheList) {
    CourseRig rig;
    GameObject* door = rig.Point("Door", Vec3(0.0f));
    auto* relay = rig.Point("Relay", Vec3(0.0f))->AddComponent<ActionEvent>();
    relay->EventString = "Open";
    relay->AnimEvent.entries.push_back(Hide(door));
    ASSERT_TRUE(engine::ActionList::Call(relay->gameObject(), "", "Action", std::string("open")));
    EXPECT_TRUE(door->activeSelf());
    ASSERT_TRUE(engine::ActionList::Call(relay->gameObject(), "", "Action", std::string("Open")));
    EXPECT_FALSE(door->activeSelf());
}

TEST(FunctionCallingPlayer, StartsTheRaceViewAndSwitchesNosFromBothSides) {
    CourseRig rig;
    GameObject* nos = rig.Point("Nos", Vec3(0.0f));
    GameObject* raceCamera = rig.Point("RaceCamera", Vec3(0.0f));
    GameObject* raceCanvas = rig.Point("RaceCanvas", Vec3(0.0f));
    raceCamera->SetActive(false);
    raceCanvas->SetActive(false);
    auto* hook = Parked<FunctionCallingPlayer>(rig, "Hook");
    hook->Nos = nos;
    hook->gameObject()->SetActive(true);
    hook->TimelineGameStart();  // no level flow UI yet: nothing to start
    EXPECT_FALSE(raceCamera->activeSelf());

    auto* ui = Parked<UiManager>(rig, "UiManager");
    ui->cameraRCC = raceCamera;
    ui->canvas = raceCanvas;
    ui->gameObject()->SetActive(true);
    hook->TimelineGameStart();
    EXPECT_TRUE(raceCamera->activeSelf());
    EXPECT_TRUE(raceCanvas->activeSelf());

    hook->NosONOFF(false);
    EXPECT_FALSE(nos->activeSelf());
    ui->NOSOnOff(true);
    EXPECT_TRUE(nos->activeSelf());
}

// The course kit's timed gate as the generator writes it: two phases that switch each other,
// each with its picture. Open 3.5 s (amber in its last 1.2 s), closed 2.5 s, over and over.
TEST(TimedGate, OpensWarnsAndClosesOnItsCycle) {
    CourseRig rig;
    std::string error;
    GameObject* gate =
        engine::SceneLoader::InstantiatePrefab("prefabs/course/timed_gate.json", nullptr, &error);
    ASSERT_NE(gate, nullptr) << error;
    auto shown = [gate](const char* path) {
        return gate->transform()->Find(path)->gameObject()->activeSelf();
    };
    struct Moment {
        float at;
        bool barrier, green, amber, red;
    };
    const Moment moments[] = {
        {1.0f, false, true, false, false},  {3.0f, false, true, true, false},
        {4.5f, true, false, false, true},   {7.0f, false, true, false, false},
        {9.0f, false, true, true, false},   {10.5f, true, false, false, true},
        {13.0f, false, true, false, false},
    };
    float now = 0.0f;
    for (const Moment& m : moments) {
        rig.Seconds(m.at - now);
        now = m.at;
        SCOPED_TRACE("at " + std::to_string(m.at) + " s");
        EXPECT_EQ(shown("Barrier"), m.barrier);
        EXPECT_EQ(shown("LampsGreen"), m.green);
        EXPECT_EQ(shown("LampsAmber"), m.amber);
        EXPECT_EQ(shown("LampsRed"), m.red);
    }
}

// The fixture's "play" scene: a course (inactive, as the level manager finds it) whose
// loader brings the scene "scenery" on top, and a "Keeper" marked to survive; "menu" is
// another scene.
struct SceneChanges {
    SceneChanges() : engine(Config()) {}
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/course";
        return c;
    }
    void Load(const std::string& name) {
        engine.LoadScene(name, engine::LoadSceneMode::Single, false);
        engine.RunFrames(2);
    }
    int Scenes(const std::string& name) const {
        int n = 0;
        for (const auto& s : engine.scenes()) n += s->name() == name ? 1 : 0;
        return n;
    }
    std::vector<GameObject*> Kept(const std::string& name) const {
        std::vector<GameObject*> out;
        for (engine::Transform* t : engine.persistentScene()->roots()) {
            if (t->gameObject()->name == name) out.push_back(t->gameObject());
        }
        return out;
    }
    void StartCourse() {
        engine.activeScene()->FindPath("/Course")->SetActive(true);
        engine.RunFrames(3);
    }

    engine::Engine engine;
};

TEST(AditiveSceLoader, CourseSceneryLoadsOnTopAndUnloadsWithTheGameplayScene) {
    SceneChanges w;
    w.Load("play");
    EXPECT_EQ(w.Scenes("scenery"), 0) << "nothing loads before the course is shown";
    w.StartCourse();
    ASSERT_EQ(w.Scenes("scenery"), 1);
    EXPECT_EQ(w.engine.activeScene()->name(), "play") << "the gameplay scene stays active";
    const Ref<GameObject> islands(w.engine.scenes().back()->FindPath("/Islands"));
    ASSERT_TRUE(islands);

    w.Load("play");  // the next course: a full reload
    EXPECT_FALSE(islands) << "the extra scene went with the gameplay scene";
    EXPECT_EQ(w.Scenes("scenery"), 0);
    w.StartCourse();
    EXPECT_EQ(w.Scenes("scenery"), 1) << "one copy, not one more per visit";

    w.Load("menu");
    EXPECT_EQ(w.Scenes("scenery"), 0);
    EXPECT_EQ(w.Scenes("play"), 0);
}

TEST(DontDestr, SurvivesSceneChangesAndReloadsDoNotPileUpCopies) {
    SceneChanges w;
    w.Load("play");
    ASSERT_EQ(w.Kept("Keeper").size(), 1u);
    const Ref<GameObject> first(w.Kept("Keeper").front());
    ASSERT_TRUE(first->transform()->Find("Lamp")) << "the object moves with its children";

    w.Load("menu");
    ASSERT_TRUE(first) << "survives the change to another scene";
    w.Load("play");
    w.Load("play");
    EXPECT_EQ(w.Kept("Keeper").size(), 1u);
    EXPECT_EQ(w.Kept("Keeper").front(), first.Get()) << "the first copy lives on";
    EXPECT_EQ(w.engine.activeScene()->FindPath("/Keeper"), nullptr)
        << "the scene's own copy is gone";
    // A marked object of another name is kept beside it.
    EXPECT_EQ(w.Kept("Other").size(), 1u);
}

}  // namespace
}  // namespace zelvo::game::test
