/*
 * Loads scene files through a real engine and checks what comes out: objects, fields, references
 * and actions for good files, and a message with file and place but no objects for bad ones. The
 * bad files are written into the fixture directory, built into a separate Scene and removed again
 * before the checks. Later tests cover what rests on loaded scenes: cloning, asynchronous loads
 * that wait for permission, loads that fail, and singletons that are found, created or dropped as
 * scenes and objects come and go.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Probes.h"
#include "engine/scene/SceneLoader.h"
#include "support/LoadAssert.h"

namespace zelvo::engine::test {
namespace {

// A scene singleton that leaves its Awake empty, so only a search finds it.
class SearchedSingleton : public SimpleSingleton<SearchedSingleton> {
public:
    void Awake() override {}
};

}  // namespace
ZELVO_COMPONENT(SearchedSingleton, Component) {}
namespace {

EngineConfig FixtureConfig() {
    EngineConfig c;
    c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/core";
    return c;
}

class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Engine engine{FixtureConfig()};
};

TEST_F(SceneFiles, LoadsObjectsFieldsReferencesPrefabsAndOverrides) {
    ASSERT_LOADED(engine.LoadSceneNow("first"));
    Scene* s = engine.activeScene();
    GameObject* root = s->FindPath("/Root");
    ASSERT_TRUE(root);
    auto* probe = root->GetComponent<Probe>();
    EXPECT_EQ(probe->label, "root");
    EXPECT_EQ(probe->other.Get(), s->FindPath("/Root/Child"));
    // The same child is reached twice, once as an object and once as its Probe: a reference field
    // of component type resolves to the component on the object that the path names.
    EXPECT_EQ(probe->otherProbe.Get(), s->FindPath("/Root/Child")->GetComponent<Probe>());

    GameObject* crate = s->FindPath("/Root/Crate1");
    ASSERT_TRUE(crate) << "an instance takes the name given where it is placed";
    EXPECT_EQ(crate->GetComponent<Idle>()->value, 7);
    EXPECT_FALSE(crate->FindChild("Lid")->activeSelf());
    // A reference written inside the prefab must lead to this instance's own Lid, not to a Lid
    // shared between instances.
    EXPECT_EQ(crate->GetComponent<Probe>()->other.Get(), crate->FindChild("Lid"));
    EXPECT_EQ(crate->transform()->localPosition(), Vec3(1, 2, 3));

    GameObject* lamp = s->FindPath("/Lamp");
    EXPECT_EQ(lamp->tag, "Light");
    EXPECT_EQ(lamp->layer, 4);
    EXPECT_EQ(lamp->transform()->localScale(), Vec3(2.0f));
    // Compared by distance with a small tolerance, because a direction derived from a rotation
    // carries rounding error.
    EXPECT_NEAR(glm::length(lamp->transform()->forward() - Vec3(1, 0, 0)), 0.0f, 1e-5f);

    // The fields were only read so far; invoking the actions shows that their targets and
    // arguments were bound too, by a Probe on the child that counts 3 and a lamp that goes dark.
    probe->actions.Invoke();
    EXPECT_EQ(s->FindPath("/Root/Child")->GetComponent<Probe>()->pings, 3);
    EXPECT_FALSE(lamp->activeSelf());
}

struct BrokenCase {
    // Becomes part of the temporary file's name and of the test's name, so it must be unique in
    // the table and hold only letters, digits and underscores.
    const char* name;
    const char* json;
    const char* expected;  // part of the message
};

class BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, AreRejectedWholeWithFileAndPlace) {
    Engine engine{FixtureConfig()};
    const std::string rel = std::string("scenes/tmp_") + GetParam().name + ".json";
    const std::string path = engine.AssetPath(rel);
    {
        std::ofstream out(path);
        out << GetParam().json;
    }
    // A scene of its own, outside the engine's list, so that its object count shows only what this
    // build left behind.
    Scene scene("check", -1, rel);
    const std::string err = SceneLoader::BuildInto(scene, rel).message();
    // Removed before the checks, so a failed expectation leaves no stray file among the fixtures.
    // The message was already copied into err.
    std::filesystem::remove(path);
    EXPECT_NE(err.find(rel), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().expected), std::string::npos) << err;
    EXPECT_EQ(scene.objectCount(), 0u) << "nothing half-loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFiles,
    ::testing::Values(
        BrokenCase{"syntax", "{\"objects\": [", "not valid JSON"},
        BrokenCase{"unknown_component",
                   R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                   ":/objects/0/components/0/type: unknown component \"Nope\""},
        BrokenCase{"unknown_field",
                   R"({"objects":[{"name":"A","components":[{"type":"Idle","valu":1}]}]})",
                   "/objects/0/components/0/valu: unknown field \"valu\" of Idle"},
        BrokenCase{"wrong_type",
                   R"({"objects":[{"name":"A","components":[{"type":"Idle","value":"x"}]}]})",
                   "/objects/0/components/0/value: expected an integer, found string"},
        BrokenCase{
            "broken_reference",
            R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Probe","other":"/Nowhere"}]}]}]})",
            "/objects/0/children/0/components/0/other: broken reference \"/Nowhere\""},
        BrokenCase{
            "wrong_component_reference",
            R"({"objects":[{"name":"A","components":[{"type":"Probe","otherProbe":"./B"}],"children":[{"name":"B"}]}]})",
            "has no component of the field's type"},
        BrokenCase{"missing_prefab", R"({"objects":[{"prefab":"prefabs/none.json"}]})",
                   "/objects/0/prefab: missing prefab \"prefabs/none.json\""},
        BrokenCase{"cycle", R"({"objects":[{"prefab":"prefabs/self.json"}]})", "instancing cycle"},
        BrokenCase{
            "bad_action",
            R"({"objects":[{"name":"A","components":[{"type":"Probe","actions":[{"target":".","call":"Fly"}]}]}]})",
            "/objects/0/components/0/actions/0: no operation \"Fly\""},
        BrokenCase{"bad_vector", R"({"objects":[{"name":"A","position":[1,2]}]})",
                   "/objects/0/position: expected an array of 3 numbers"},
        // A NUL byte first in the message once made the failure read as success.
        BrokenCase{
            "nul_prefab", R"({"objects":[{"prefab":"\u0000/x"}]})",
            "/objects/0/prefab: a file path may not contain control characters (\"\\u0000/x\")"},
        BrokenCase{"directory_prefab", R"({"objects":[{"prefab":"prefabs"}]})",
                   "/objects/0/prefab: missing prefab \"prefabs\""},
        BrokenCase{"set_without_prefab", R"({"objects":[{"name":"A","set":{".":{}}}]})",
                   "/objects/0/set: \"set\" overrides the fields of a prefab instance"},
        BrokenCase{
            "action_arg_type",
            R"({"objects":[{"name":"A","components":[{"type":"Probe","actions":[{"target":".","call":"Add","arg":"loud"}]}]}]})",
            "/objects/0/components/0/actions/0/arg: \"Add\" takes an integer"},
        // Numbers that read as infinity, overflow a float or an int are refused, not clamped.
        BrokenCase{"position_1e308", R"({"objects":[{"name":"A","position":[1e308,0,0]}]})",
                   "/objects/0/position: expected a finite number within the float range"},
        BrokenCase{"position_infinite", R"({"objects":[{"name":"A","position":[0,1e999,0]}]})",
                   "number overflow parsing '1e999'"},
        BrokenCase{"scale_1e39", R"({"objects":[{"name":"A","scale":1e39}]})",
                   "/objects/0/scale: expected a finite number"},
        BrokenCase{
            "int_3e9",
            R"({"objects":[{"name":"A","components":[{"type":"Idle","value":3000000000}]}]})",
            "/objects/0/components/0/value: expected an integer within the 32-bit range"},
        BrokenCase{"int_fraction",
                   R"({"objects":[{"name":"A","components":[{"type":"Idle","value":1.5}]}]})",
                   "/objects/0/components/0/value: expected an integer"}),
    [](const auto& info) { return std::string(info.param.name); });

// A chain of children deeper than the limit is refused at the place where it passes the
// limit, in time linear in its length, whether it is long or very long.
TEST(DeepFiles, AreRefusedWithTheLimitAndThePlace) {
    Engine engine{FixtureConfig()};
    struct Deep {
        int depth;
        const char* expected;
    };
    // Each level adds one object and one array to the JSON, on top of the outer pair and the leaf.
    // Depth 70 therefore nests 2 + 140 + 1 = 143 levels, under the limit of 256, and is stopped by
    // the limit of 64 on scene objects. Depth 100000 passes 256 long before that and gets the
    // other message.
    for (const Deep& d : {Deep{60, ""}, Deep{70, "objects are nested deeper than 64 levels"},
                          Deep{100000, "arrays and objects are nested deeper than 256 levels"}}) {
        std::string json = R"({"objects":[)";
        for (int i = 0; i < d.depth; ++i) json += R"({"name":"D","children":[)";
        json += R"({"name":"Leaf"})";
        // Closes each level in the order it was opened, the children array before its object.
        for (int i = 0; i < d.depth; ++i) json += "]}";
        json += "]}";
        const std::string rel = "scenes/tmp_deep.json";
        // The unnamed stream is destroyed at the end of this statement, so the file is complete
        // before BuildInto reads it.
        std::ofstream(engine.AssetPath(rel)) << json;
        Scene scene("check", -1, rel);
        const LoadResult r = SceneLoader::BuildInto(scene, rel);
        std::filesystem::remove(engine.AssetPath(rel));
        if (*d.expected == '\0') {
            EXPECT_TRUE(r.ok()) << r.message();
            // The leaf counts as well: a chain of depth 60 makes 61 objects.
            EXPECT_EQ(scene.objectCount(), static_cast<std::size_t>(d.depth + 1));
            continue;
        }
        EXPECT_TRUE(r.failed()) << d.depth;
        EXPECT_NE(r.message().find(d.expected), std::string::npos) << r.message();
        EXPECT_EQ(scene.objectCount(), 0u);
    }
}

// The second registration of a name never replaces the first; the program refuses to start.
TEST(TypeRegistryNames, ASecondRegistrationOfANameIsRecordedAndIgnored) {
    // A local type is enough here, since the clash is over the registered name and not over the
    // C++ type.
    struct Impostor : Component {};
    const ComponentType* before = TypeRegistry::Get().Find("Idle");
    ASSERT_NE(before, nullptr);
    TypeRegistry::Register<Impostor, Component>("Idle", nullptr);
    // Compares the pointer taken before the second registration, so a replaced entry would show
    // even under the same name.
    EXPECT_EQ(TypeRegistry::Get().Find("Idle"), before);
    const auto& dups = TypeRegistry::Get().duplicateNames();
    EXPECT_NE(std::find(dups.begin(), dups.end(), "Idle"), dups.end());
}

// Covers three directions of reference: down from the root to its child, out of the copied tree,
// and up from the child to the root's Probe. The first and last must point into the copy, and the
// middle one must still name the original outside object.
TEST_F(SceneFiles, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
    Scene* s = engine.CreateScene("code");
    GameObject* outside = s->CreateObject("outside");
    GameObject* root = s->CreateObject("root");
    GameObject* child = s->CreateObject("child", root->transform());
    auto* p = root->AddComponent<Probe>();
    p->other = child;
    auto* childProbe = child->AddComponent<Probe>();
    childProbe->other = outside;
    childProbe->otherProbe = p;

    GameObject* copy = Instantiate(root);
    ASSERT_TRUE(copy);
    GameObject* copyChild = copy->FindChild("child");
    ASSERT_TRUE(copyChild);
    EXPECT_EQ(copy->GetComponent<Probe>()->other.Get(), copyChild);
    EXPECT_EQ(copyChild->GetComponent<Probe>()->other.Get(), outside);
    EXPECT_EQ(copyChild->GetComponent<Probe>()->otherProbe.Get(), copy->GetComponent<Probe>());
    EXPECT_EQ(copy->name, "root(Clone)");
}

TEST_F(SceneFiles, AsyncLoadHoldsActivationAtNinetyPercent) {
    ASSERT_LOADED(engine.LoadSceneNow("first"));
    auto op = SceneManager::LoadSceneAsync("second");
    // Set before any frame runs, so the load cannot complete before it is held.
    op->allowSceneActivation = false;
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeScene()->name(), "first");
    int notified = 0;
    // Added once "first" is already loaded, so the count covers only the load of "second".
    engine.AddSceneLoadedListener([&](Scene* s, LoadSceneMode mode) {
        ++notified;
        EXPECT_EQ(s->name(), "second");
        EXPECT_EQ(mode, LoadSceneMode::Single);
    });
    op->allowSceneActivation = true;
    // One frame after permission is given is enough to activate the scene, notify the listener and
    // unload the old scene.
    engine.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(engine.activeScene()->name(), "second");
    EXPECT_EQ(engine.scenes().size(), 1u);
}

TEST_F(SceneFiles, FailedLoadKeepsTheCurrentScene) {
    ASSERT_LOADED(engine.LoadSceneNow("first"));
    auto op = SceneManager::LoadSceneAsync("broken");
    engine.Frame();
    // Done means finished, not successful: a failed load also reads as done, and only result()
    // tells them apart.
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(op->result().message().find("broken reference"), std::string::npos);
    EXPECT_EQ(engine.activeScene()->name(), "first");
}

TEST_F(SceneFiles, SingletonsFindCreateAndDropDuplicatesAcrossReload) {
    ASSERT_LOADED(engine.LoadSceneNow("first"));
    SceneSingletonProbe* first = SceneSingletonProbe::Instance();
    EXPECT_EQ(first->value, 1) << "found in the scene";
    GameObject* dup = engine.activeScene()->CreateObject("dup");
    dup->AddComponent<SceneSingletonProbe>();
    const Ref<GameObject> dupRef(dup);  // taken while it lives: the raw pointer dangles after
    // The duplicate goes at the end of a frame, like other destroyed objects, so one frame must
    // pass before the check.
    engine.Frame();
    EXPECT_FALSE(dupRef) << "a duplicate destroys its own object";
    EXPECT_EQ(SceneSingletonProbe::Instance(), first);

    PersistentProbe* persistent = PersistentProbe::Instance();
    persistent->value = 42;
    SceneManager::LoadScene("second");
    // The load asked for above takes effect in this frame. It unloads "first", so the pointer
    // first must not be used after it; the new instance is told apart by its value, 0 instead of
    // 1.
    engine.Frame();
    SceneSingletonProbe* second = SceneSingletonProbe::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->value, 0) << "created afresh in the new scene";
    EXPECT_EQ(second->gameObject()->name, "SceneSingletonProbe");
    // The same pointer and the value 42 together show that the instance survived the scene change
    // and was not built again.
    EXPECT_EQ(PersistentProbe::Instance(), persistent);
    EXPECT_EQ(PersistentProbe::Instance()->value, 42);
}

// Asked every frame while there is none, Existing() finds an instance as soon as one is
// brought up, whether it is woken, added, or switched on again after it was found once.
TEST_F(SceneFiles, SingletonFoundOnceAnInstanceComesUp) {
    ASSERT_LOADED(engine.LoadSceneNow("first"));
    GameObject* holder = engine.activeScene()->CreateObject("holder");
    holder->SetActive(false);
    auto* first = holder->AddComponent<SearchedSingleton>();
    // Asks repeatedly, with frames in between, so that failed searches come before the activation;
    // a miss that was remembered for good would show below.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SearchedSingleton::Existing(), nullptr) << "inactive: not found";
        engine.Frame();
    }
    holder->SetActive(true);
    EXPECT_EQ(SearchedSingleton::Existing(), first) << "woken by its object's activation";

    Destroy(holder);
    // Destroy waits for the end of the frame, so the old instance is gone only after this.
    engine.Frame();
    EXPECT_EQ(SearchedSingleton::Existing(), nullptr);
    GameObject* other = engine.activeScene()->CreateObject("other");
    // This miss happens while the object is already active, so adding the component is the only
    // thing that can make the next search succeed.
    EXPECT_EQ(SearchedSingleton::Existing(), nullptr);
    auto* second = other->AddComponent<SearchedSingleton>();
    EXPECT_EQ(SearchedSingleton::Existing(), second) << "added to an active object";

    // Woken, then switched off before any search: switched on again (no second Awake), it
    // is found.
    Destroy(other);
    engine.Frame();
    GameObject* third = engine.activeScene()->CreateObject("third");
    auto* again = third->AddComponent<SearchedSingleton>();
    third->SetActive(false);
    EXPECT_EQ(SearchedSingleton::Existing(), nullptr) << "awake, but switched off";
    // Asked a second time so that a repeated miss, too, comes before the object is switched on.
    EXPECT_EQ(SearchedSingleton::Existing(), nullptr);
    third->SetActive(true);
    EXPECT_EQ(SearchedSingleton::Existing(), again) << "switched on again: found";
}

}  // namespace
}  // namespace zelvo::engine::test
