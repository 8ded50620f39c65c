// The registration form: each member named once, scene names kept, overloads told apart.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace zelvo::engine::test {

// Every operation logs its name and argument, so a test can tell which overload was really called.
class Registered : public Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool on = false;  // scene name "isOn"
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Set(int v) { calls.push_back("Set " + std::to_string(v)); }
    void Spawn() { calls.push_back("Spawn"); }
    void Spawn(GameObject* at) {
        // A null object is logged as "-".
        calls.push_back(std::string("Spawn at ") + (at ? at->name : "-"));
    }
    void Reload() { calls.push_back("Reload"); }
    // The cast drops the decimals, so 3.0f is logged as "Reload 3".
    void Reload(float s) { calls.push_back("Reload " + std::to_string(static_cast<int>(s))); }
};

class RegisteredChild : public Registered {
public:
    int extra = 0;
};

// Spawn is overloaded, so its bare name would be ambiguous; the signature picks the form that
// takes an object. Reload is registered once for both of its forms, and the presence of an
// argument decides between them.
ZELVO_COMPONENT(Registered, Component) {
    ZELVO_FIELDS(count, speed);
    ZELVO_FIELD_AS("isOn", on);
    ZELVO_OPS(Ping, Set);
    ZELVO_OP_AS(Spawn, void(GameObject*));
    ZELVO_OP_OPTIONAL_ARG(Reload);
}
// Names Registered as the base, through which the child type gets the inherited fields and
// operations.
ZELVO_COMPONENT(RegisteredChild, Registered) { ZELVO_FIELDS(extra); }

namespace {

TEST(Registration, FieldsAndOperationsKeepTheirSceneNamesAndKinds) {
    const ComponentType* t = TypeRegistry::Get().Find("RegisteredChild");
    ASSERT_NE(t, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo* f : t->AllFields()) names.push_back(f->name + ":" + f->kind);
    // Kinds are taken from FieldCodec, so the test does not depend on how they are spelled.
    const std::vector<std::string> expected{"count:" + std::string(FieldCodec<int>::Kind()),
                                            "speed:" + std::string(FieldCodec<float>::Kind()),
                                            "isOn:" + std::string(FieldCodec<bool>::Kind()),
                                            "extra:" + std::string(FieldCodec<int>::Kind())};
    EXPECT_EQ(names, expected) << "base fields first, the scene name of `on` kept";
    // The C++ name is not a second way to find a renamed field.
    EXPECT_EQ(t->FindField("on"), nullptr);
    ASSERT_NE(t->FindMethod("Set"), nullptr);
    EXPECT_EQ(t->FindMethod("Set")->arg, ArgKind::Int);
    EXPECT_EQ(t->FindMethod("Spawn")->arg, ArgKind::Object);
    EXPECT_EQ(t->FindMethod("Reload")->arg, ArgKind::Float);
}

// Calls go through the child's type although the operations were registered on its base. An empty
// `{}` selects Reload() and a float selects Reload(float), which gives "Reload" and then "Reload
// 3".
TEST(Registration, OperationsCallTheFormTheirArgumentPicks) {
    Engine engine;
    GameObject* go = engine.CreateScene("s")->CreateObject("holder");
    auto* c = go->AddComponent<RegisteredChild>();
    const ComponentType* t = c->type();
    t->FindMethod("Ping")->call(*c, {});
    t->FindMethod("Set")->call(*c, OpArg(7));
    t->FindMethod("Spawn")->call(*c, OpArg(Ref<GameObject>(go)));
    t->FindMethod("Reload")->call(*c, {});
    t->FindMethod("Reload")->call(*c, OpArg(3.0f));
    EXPECT_EQ(c->calls,
              (std::vector<std::string>{"Ping", "Set 7", "Spawn at holder", "Reload", "Reload 3"}));
}

}  // namespace
}  // namespace zelvo::engine::test
