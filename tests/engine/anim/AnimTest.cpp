/*
 * Checks that clips, state machines and timelines move objects, call component operations at the
 * right times and report broken files by name and place. The fixtures run an Engine on a folder of
 * test assets, step it in frames of 1/60 s and read back transforms, states and the list in
 * Calls(). Receiver and ActionEvent are the targets of events and signals and append to that list.
 * It is shared by the whole process, so SetUp clears it before each test. Timelines builds on the
 * Animation fixture and therefore has to call its SetUp.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "support/LoadAssert.h"

namespace zelvo::engine::test {
namespace {

// What the animation events and signals reached, in order.
std::vector<std::string>& Calls() {
    // Created on first use and kept for the life of the process, so components and tests reach the
    // same list without passing it around.
    static std::vector<std::string> calls;
    return calls;
}

// Shares the operation name Action with ActionEvent but takes a number where that one takes text.
// The prefix each writes shows which of the two was reached.
class Receiver : public Component {
public:
    void Action(int s) { Calls().push_back("Action " + std::to_string(s)); }
    void Freeze() {
        // Disables the animator while it is still handing out events, and records the call
        // afterwards. The entry thus proves that the operation ran to its end.
        if (auto* a = gameObject()->GetComponent<Animator>()) a->SetEnabled(false);
        Calls().push_back("Freeze");
    }
};

class ActionEvent : public Component {
public:
    void Action(const std::string& s) { Calls().push_back("ActionEvent " + s); }
};
}  // namespace

// Makes the methods callable by name, as in "call": "Freeze" in the clip further down.
ZELVO_COMPONENT(Receiver, Component) { ZELVO_OPS(Action, Freeze); }
ZELVO_COMPONENT(ActionEvent, Component) { ZELVO_OPS(Action); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;

EngineConfig Fixtures() {
    EngineConfig c;
    c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/anim";
    return c;
}

class Animation : public ::testing::Test {
protected:
    // Clears what earlier tests in this process recorded.
    void SetUp() override { Calls().clear(); }
    Engine engine{Fixtures()};
    // Declared after the engine because its initial value comes from it; members are initialised
    // in the order they are declared.
    Scene* scene = engine.CreateScene("anim");
    // Adding 0.5 rounds to the nearest frame. 0.3 s is 18 frames, but the float division may come
    // out just under 18, and plain truncation would then run 17.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s / kFrame + 0.5f)); }

    // The hammer of the scene file, loaded through the scene loader.
    GameObject* LoadHammer() {
        // A fatal check cannot be used in a function that returns a value, so a failed load is
        // only noted here and the test goes on.
        EXPECT_LOADED(engine.LoadSceneNow("hammer"));
        return engine.activeScene()->FindPath("/Hammer");
    }
};

TEST_F(Animation, ATriggerSwitchesStateAndIsUsedUp) {
    GameObject* hammer = LoadHammer();
    auto* anim = hammer->GetComponent<Animator>();
    Transform* head = hammer->FindChild("Head")->transform();
    Seconds(0.25f);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // The clip lifts the head by 2 units a second from a height of 1, so 0.25 s gives 1.5.
    EXPECT_NEAR(head->localPosition().y, 1.5f, 0.02f) << "the idle clip moves the head";

    anim->SetTrigger("hit");
    engine.Frame();
    EXPECT_TRUE(anim->IsInState("Hit"));
    Seconds(0.5f);
    // Compares by the shortest turn, because the same pose may be read back as 270 degrees or as
    // -90.
    EXPECT_NEAR(math::DeltaAngle(head->localEulerAngles().z, -90.0f), 0.0f, 0.5f);
    // The check falls close to the exit time, so the blend back may be under way or already done;
    // both are right.
    EXPECT_TRUE(anim->isInTransition() || anim->IsInState("Idle")) << "back at its exit time";
    Seconds(0.3f);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FALSE(anim->isInTransition());
    // A trigger that stayed set would start the hit again within this second.
    Seconds(1.0f);
    EXPECT_TRUE(anim->IsInState("Idle")) << "the trigger was used up by the first transition";
}

TEST_F(Animation, ConditionsOnBoolsAndNumbersWork) {
    GameObject* hammer = LoadHammer();
    auto* anim = hammer->GetComponent<Animator>();
    // Only the number condition holds after this, so the state must not change until the bool is
    // set as well.
    anim->SetInteger("count", 3);
    engine.Frame();
    EXPECT_TRUE(anim->IsInState("Idle")) << "both conditions must hold";
    anim->SetBool("ready", true);
    engine.Frame();
    EXPECT_TRUE(anim->IsInState("Counted"));
    EXPECT_EQ(hammer->FindChild("Head")->transform()->localScale(), Vec3(2.0f));
    // Both conditions stay true for these 60 frames, so the transition could be taken again on
    // each of them.
    Seconds(1.0f);
    EXPECT_TRUE(anim->IsInState("Counted")) << "an any-state transition does not restart its state";
    EXPECT_EQ(anim->GetInteger("count"), 3);

    LogCapture log;
    // The unknown name is used twice but must be reported once, or a call made every frame would
    // flood the log.
    anim->SetTrigger("Up");
    anim->SetTrigger("Up");
    anim->SetFloat("count", 1.0f);
    EXPECT_EQ(log.Count("Animator on /Hammer: parameter \"Up\" does not exist in anim/hammer.json"),
              1);
    EXPECT_TRUE(log.Contains("SetFloat(\"count\") but \"count\" is a int"));
}

TEST_F(Animation, EventsFireOncePerPassWithTheirArguments) {
    GameObject* hammer = LoadHammer();
    // The clip loops every second, and Action 1 sits at the start of a pass. In 2.4 s three passes
    // begin but only two get as far as the later events, which makes seven calls.
    Seconds(2.4f);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Action 1", "Action 2", "ActionEvent tick", "Action 1",
                                        "Action 2", "ActionEvent tick", "Action 1"}));
    // A step that covers several passes still fires each pass's events.
    Calls().clear();
    auto* anim = hammer->GetComponent<Animator>();
    anim->speed = 6.0f;
    // Speed 6 times a third of a second is 2 s of clip time in a single frame. It crosses the
    // starts at 3 s and 4 s, so each event is due twice, and none may be skipped or merged.
    engine.Frame(1.0f / 3.0f);  // two passes, from 2.4 s to 4.4 s
    const auto ones = std::count(Calls().begin(), Calls().end(), "Action 1");
    const auto twos = std::count(Calls().begin(), Calls().end(), "Action 2");
    EXPECT_EQ(ones, 2);
    EXPECT_EQ(twos, 2);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "ActionEvent tick"), 2);
}

TEST_F(Animation, DisablingFreezesThePoseAndDeactivatingStartsOver) {
    GameObject* hammer = LoadHammer();
    auto* anim = hammer->GetComponent<Animator>();
    Transform* head = hammer->FindChild("Head")->transform();
    Seconds(0.25f);
    anim->SetEnabled(false);
    const Vec3 frozen = head->localPosition();
    const std::size_t calls = Calls().size();
    Seconds(1.0f);
    EXPECT_EQ(head->localPosition(), frozen);
    EXPECT_EQ(Calls().size(), calls) << "no events while disabled";
    anim->SetEnabled(true);
    engine.Frame();
    // One frame at 2 units a second is about 0.033. The tight tolerance would show an animator
    // that tried to catch up on the second it spent disabled.
    EXPECT_NEAR(head->localPosition().y, frozen.y + 2.0f * kFrame, 1e-3f)
        << "continues where it was";

    anim->SetTrigger("hit");
    // Lets the hit begin first, so that the return to Idle below can be credited to the
    // deactivation.
    engine.Frame();
    hammer->SetActive(false);
    hammer->SetActive(true);
    // Cleared after the object is active again, so the list holds only what the fresh start fires.
    // Action 1 alone shows that the clip began from its first moment.
    Calls().clear();
    engine.Frame();
    EXPECT_TRUE(anim->IsInState("Idle")) << "a fresh start in the default state";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Action 1"}));
}

TEST_F(Animation, AnEventCanFreezeItsOwnAnimator) {
    // The multiplier panel's claim: a call made by the animation disables the animator.
    GameObject* panel = scene->CreateObject("panel");
    // Inactive while it is put together, so the animator does not start before it has its
    // controller.
    panel->SetActive(false);
    auto* anim = panel->AddComponent<Animator>();
    panel->AddComponent<Receiver>();
    // A lone clip without states is accepted as a controller. Both events are due at 0.5 s and
    // Freeze comes first, so the second must be dropped although it falls in the same step. The
    // clip loops, so an animator that kept running would also call Freeze again at 1.5 s.
    anim->controller = AnimatorController::Parse(
        Json::parse(R"({"length": 1, "loop": true, "events": [{"time": 0.5, "call": "Freeze"},
                         {"time": 0.5, "call": "Action", "arg": 4}]})"),
        "inline");
    panel->SetActive(true);
    Seconds(2.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Freeze"}));
    EXPECT_FALSE(anim->enabled());
}

TEST_F(Animation, UiAndActiveTracksDriveChildrenAndSiblings) {
    LogCapture log;
    GameObject* root = scene->CreateObject("root");
    // Lies beside the animated panel, not under it, to show that a track can reach outside the
    // animator's own children.
    GameObject* sibling = scene->CreateObject("Sibling", root->transform());
    GameObject* panel = scene->CreateObject("Panel", root->transform());
    GameObject* bar = scene->CreateObject("Bar", panel->transform());
    auto* image = bar->AddComponent<Image>();
    GameObject* badge = scene->CreateObject("Badge", panel->transform());
    auto* anim = panel->AddComponent<Animator>();
    anim->controller = AnimatorController::Load("anim/panel.json");
    Seconds(0.25f);
    EXPECT_NEAR(image->fillAmount, 0.25f, 0.02f);
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_NEAR(sibling->transform()->localScale().x, 1.5f, 0.05f);
    // Now at 0.75 s, past the step keys for the colour and the badge's active flag. The colour
    // must be exactly the new key's value, not a blend of red and green.
    Seconds(0.5f);
    EXPECT_EQ(image->color, Color(0, 1, 0, 0.5f)) << "step keys jump";
    EXPECT_TRUE(badge->activeSelf());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f) << "a clip that does not loop holds its end";
    // An event without a matching operation is reported once, with its time, file and object, and
    // the rest of the clip still plays, as the checks above show.
    EXPECT_EQ(log.Count("Animator on /root/Panel: event \"NoSuchOperation\" at 0.900000 s of "
                        "anim/panel.json: no operation \"NoSuchOperation\" taking this argument on "
                        "/root/Panel"),
              1);
}

// The name goes into the test's name and into both temporary file names, so it must be unique. The
// expected text follows the animation file's path in the message.
struct BrokenAnim {
    const char* name;
    const char* json;
    const char* expected;
};

class BrokenAnimFiles : public ::testing::TestWithParam<BrokenAnim> {};

TEST_P(BrokenAnimFiles, RejectTheSceneWithFileAndPlace) {
    Engine engine{Fixtures()};
    const std::string anim = std::string("anim/tmp_") + GetParam().name + ".json";
    const std::string rel = std::string("scenes/tmp_") + GetParam().name + ".json";
    {
        std::ofstream(engine.AssetPath(anim)) << GetParam().json;
        std::ofstream(engine.AssetPath(rel))
            << R"({"objects":[{"name":"A","components":[{"type":"Animator","controller":")" << anim
            << R"("}]}]})";
    }
    // Builds into a separate scene, so a failed build touches none of the engine's own. A build
    // without an error would give no matching message and fail the checks below.
    Scene scratch("check", -1, rel);
    const std::string err = SceneLoader::BuildInto(scratch, rel).message();
    // Removed before the checks, because the folder is shared with the other tests of this
    // fixture.
    std::filesystem::remove(engine.AssetPath(anim));
    std::filesystem::remove(engine.AssetPath(rel));
    // The message leads from the outside in: the scene file, the place in it that names the
    // controller, then the animation file with its own place.
    EXPECT_NE(err.find(rel), std::string::npos) << err;
    EXPECT_NE(err.find("/objects/0/components/0/controller"), std::string::npos) << err;
    EXPECT_NE(err.find(anim + ": " + GetParam().expected), std::string::npos) << err;
}

// Places count from zero: in key_order the second key, at 0.2 s, comes after one at 0.5 s, so
// keys/1 is blamed. The last row nests one step deeper, where the controller is fine but the clip
// it names has no file.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAnimFiles,
    ::testing::Values(
        BrokenAnim{"syntax", "{\"states\": [", "not valid JSON"},
        BrokenAnim{"unknown_property",
                   R"({"tracks":[{"property":"position","keys":[[0,[0,0,0]]]}]})",
                   "/tracks/0/property: unknown property \"position\""},
        BrokenAnim{"key_order", R"({"tracks":[{"property":"alpha","keys":[[0.5,1],[0.2,0]]}]})",
                   "/tracks/0/keys/1: key times must increase"},
        BrokenAnim{"key_type", R"({"tracks":[{"property":"localScale","keys":[[0,"big"]]}]})",
                   "/tracks/0/keys/0: localScale keys take an array of 3 numbers"},
        BrokenAnim{"unknown_parameter",
                   R"({"states":[{"name":"A","clip":{"length":1}}],
                       "transitions":[{"from":"A","to":"A","conditions":[{"param":"Up"}]}]})",
                   "/transitions/0/conditions/0: unknown parameter \"Up\""},
        BrokenAnim{"unknown_state",
                   R"({"states":[{"name":"A","clip":{"length":1}}],"default":"B"})",
                   "/default: unknown state \"B\""},
        BrokenAnim{"missing_clip_file", R"({"states":[{"name":"A","clip":"anim/none.json"}]})",
                   "/states/0/clip: anim/none.json: cannot open the file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedAnimations, EveryFileUnderAssetsAnimLoads) {
    Engine engine;  // the game's assets folder
    // Counts the files so that an empty folder cannot pass with nothing loaded. The iterator does
    // not go into subfolders.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine.AssetPath("anim"))) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        // Load takes paths relative to the assets folder, so the full path from the iterator is
        // cut back to that form.
        const std::string rel = "anim/" + entry.path().filename().string();
        EXPECT_NO_THROW(AnimatorController::Load(rel)) << rel;
    }
    EXPECT_GT(files, 0);
}

// Timelines.

class Timelines : public Animation {
protected:
    GameObject* director = nullptr;
    GameObject* camera = nullptr;
    TimelinePlayer* player = nullptr;
    void SetUp() override {
        Animation::SetUp();
        // Stands outside the director, while the Receiver sits on its child camera, so signals are
        // tried on both kinds of target.
        scene->CreateObject("Race")->AddComponent<ActionEvent>();
        director = scene->CreateObject("Director");
        // Kept inactive until the timeline is set and playOnAwake is off; otherwise it could start
        // before a test has subscribed.
        director->SetActive(false);
        camera = scene->CreateObject("Camera", director->transform());
        camera->AddComponent<Receiver>();
        player = director->AddComponent<TimelinePlayer>();
        player->timeline = AnimationClip::Load("anim/cut.json");
        player->playOnAwake = false;
        director->SetActive(true);
    }
};

TEST_F(Timelines, PlayedAndStoppedReachEverySubscriptionOnce) {
    std::vector<std::string> heard;
    player->played += [&](TimelinePlayer* p) {
        EXPECT_EQ(p, player);
        heard.push_back("a played");
    };
    auto twice = [&](TimelinePlayer*) { heard.push_back("b played"); };
    player->played += twice;
    // A subscription is not matched against earlier ones, so the same function added twice is
    // heard twice. Handlers run in the order they were added.
    player->played += twice;  // subscribed twice: runs twice
    player->stopped += [&](TimelinePlayer*) { heard.push_back("a stopped"); };
    const int id =
        player->stopped.Subscribe([&](TimelinePlayer*) { heard.push_back("c stopped"); });

    player->Play();
    player->Play();  // already playing: nothing to say
    EXPECT_EQ(player->state(), TimelineState::Playing);
    Seconds(1.0f);
    player->Stop();
    player->Stop();
    EXPECT_EQ(heard, (std::vector<std::string>{"a played", "b played", "b played", "a stopped",
                                               "c stopped"}));
    EXPECT_EQ(player->state(), TimelineState::Stopped);

    heard.clear();
    player->stopped.Unsubscribe(id);
    player->Play();
    // The timeline lasts 2 s, so it ends by itself here. That end must raise stopped just as a
    // call to Stop does, now without the handler removed above.
    Seconds(2.5f);  // runs to its end
    EXPECT_EQ(heard, (std::vector<std::string>{"a played", "b played", "b played", "a stopped"}));
    EXPECT_EQ(player->state(), TimelineState::Stopped);
}

TEST_F(Timelines, SignalsCallOperationsAtTheirTimesAndTracksMoveObjects) {
    player->Play();
    Seconds(0.4f);
    EXPECT_TRUE(Calls().empty());
    // At a steady 5 units a second, 0.4 s gives 2.0. The term 0.5 * kFrame * 10 is about 0.083,
    // the way covered in one frame, so the tolerance accepts a pose that lags one frame behind.
    EXPECT_NEAR(camera->transform()->localPosition().z, 2.0f - 0.5f * kFrame * 10.0f, 0.1f);
    Seconds(0.2f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Action 5"}));
    Seconds(1.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Action 5", "ActionEvent go"}));
    // 2.6 s in total, past the end at 2 s; the camera has to stay at the final key and not jump
    // back.
    Seconds(1.0f);
    EXPECT_EQ(camera->transform()->localPosition(), Vec3(0, 0, 10)) << "ends on its last frame";

    Calls().clear();
    player->wrapMode = TimelineWrap::Loop;
    // The timeline has already ended, so Play starts it from the beginning, which the signal times
    // below rely on.
    player->Play();
    Seconds(4.7f);  // signals at 0.5, 2.5 and 4.5 s
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Action 5"), 3) << "each pass fires again";
    EXPECT_EQ(player->state(), TimelineState::Playing);
}

TEST_F(Timelines, PlayOnAwakeIsHeardBySubscribersOfTheSameActivation) {
    int played = 0;
    // SetUp has already activated the director with playOnAwake off, so it needs a second
    // activation for the new setting to count.
    director->SetActive(false);
    player->playOnAwake = true;
    director->SetActive(true);
    player->played += [&](TimelinePlayer*) { ++played; };  // e.g. a manager's OnEnable
    // The played event is raised in this frame and not inside SetActive. That is why a handler
    // added after the activation still hears it.
    engine.Frame();
    EXPECT_EQ(played, 1);
    int stopped = 0;
    player->stopped += [&](TimelinePlayer*) { ++stopped; };
    // No frame follows: stopped must be raised within SetActive itself.
    director->SetActive(false);
    EXPECT_EQ(stopped, 1) << "deactivating stops it";
}

}  // namespace
}  // namespace zelvo::engine::test
