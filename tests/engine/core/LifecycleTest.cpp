/*
 * Runs an engine frame by frame and checks when component callbacks happen, mostly by comparing
 * the journal that Probe components write with the exact sequence expected. The tests build
 * objects in a fresh scene, clear the journal once the setup calls no longer matter, then run
 * frames and read what was added. Activator and Restorer provoke the awkward moments: an
 * activation in the middle of a frame, and one in the middle of a teardown. The journal outlives a
 * single test, so the fixture empties it first.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/core/Time.h"

namespace zelvo::engine::test {
namespace {

// Activates its target from inside Update, so the target's first callbacks fall in a frame that is
// already running.
class Activator : public Component {
public:
    Ref<GameObject> target;
    void Update() override {
        if (target) target->SetActive(true);
    }
};
// Puts a sibling back when switched off, as a delayed switch undoes its work.
class Restorer : public Component {
public:
    Ref<GameObject> target;
    void OnDisable() override {
        if (target) target->SetActive(true);
    }
};
}  // namespace
ZELVO_COMPONENT(Activator, Component) {}
ZELVO_COMPONENT(Restorer, Component) {}
namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Engine engine;
    // Declared after engine because its initialiser uses it: members are built in declaration
    // order.
    Scene* scene = engine.CreateScene("test");
};

TEST_F(Lifecycle, CallsComeInEngineOrder) {
    GameObject* g = scene->CreateObject("a");
    auto* p = g->AddComponent<Probe>();
    p->label = "a";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));
    Journal().clear();
    engine.Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    Journal().clear();
    g->SetActive(false);
    Destroy(g);
    EXPECT_TRUE(Ref<GameObject>(g));  // destruction waits for the end of the frame
    engine.Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(Lifecycle, DestructionSwitchesOffForGoodEvenWhenAnOnDisableShowsASibling) {
    for (const bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "scene unload" : "Destroy");
        Journal().clear();
        Scene* s = engine.CreateScene("doors");
        GameObject* root = s->CreateObject("Gate");
        GameObject* bars = s->CreateObject("Bars", root->transform());
        bars->AddComponent<Probe>()->label = "bars";
        bars->SetActive(false);  // the switch has hidden them
        GameObject* phase = s->CreateObject("Phase", root->transform());
        phase->AddComponent<Restorer>()->target = bars;
        // Drops the entries left by the setup, so that only the teardown is compared.
        Journal().clear();
        if (unload) {
            engine.UnloadScene(s);
        } else {
            Destroy(root);
            engine.Frame();
        }
        // bars was already inactive, so no OnDisable is due; a bars:OnEnable here would mean
        // Restorer had revived it during the teardown.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"bars:OnDestroy"}))
            << "the restore does not enable what is being destroyed";
        engine.RunFrames(3);  // no frame list may still name the destroyed components
    }
}

TEST_F(Lifecycle, ObjectActivatedMidFrameStartsBeforeItsFirstUpdate) {
    GameObject* parent = scene->CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = scene->CreateObject("child", parent->transform());
    auto* p = child->AddComponent<Probe>();
    p->label = "c";
    EXPECT_TRUE(Journal().empty()) << "an inactive object gets no Awake";
    auto* activator = scene->CreateObject("activator")->AddComponent<Activator>();
    activator->target = parent;
    engine.Frame();  // the activator's Update wakes the child in the middle of the frame
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    EXPECT_EQ(p->updates, 0) << "not updated in the frame it was activated";
    engine.Frame();
    // Entries 0 and 1 are the Awake and OnEnable of the previous frame, so index 2 is the first
    // call of this one.
    EXPECT_EQ(Journal().at(2), "c:Start");
    EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesAndStartsWhenEnabled) {
    GameObject* g = scene->CreateObject("a");
    auto* p = g->AddComponent<Probe>();
    p->SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_EQ(p->updates, 0);
    p->SetEnabled(true);
    engine.RunFrames(2);
    EXPECT_EQ(p->updates, 2);
}

TEST_F(Lifecycle, PhysicsStepsFollowScaledTime) {
    GameObject* g = scene->CreateObject("a");
    auto* p = g->AddComponent<Probe>();
    engine.RunFrames(60);  // one second of 1/60 s frames = 50 steps of 0.02 s
    // One step of slack allows for rounding when 1/60 s frames are added up against 0.02 s steps.
    EXPECT_NEAR(p->fixedUpdates, 50, 1);
    Time::SetTimeScale(0.0f);
    const int before = p->fixedUpdates;
    engine.RunFrames(30);
    EXPECT_EQ(p->fixedUpdates, before);
    // 60 frames before the pause and 30 during it give 90 updates.
    EXPECT_EQ(p->updates, 90) << "Update runs at time scale 0";
}

}  // namespace
}  // namespace zelvo::engine::test
