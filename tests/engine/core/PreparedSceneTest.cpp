// A scene read ahead (Engine::PrepareScene) and then loaded must be what a load that reads
// the file makes, with the same calls in the same frames; it is dropped with the scene it was
// held for; a file that does not build says so at its load, as it would have.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Probes.h"
#include "engine/scene/SceneLoader.h"
#include "support/LoadAssert.h"

namespace zelvo::engine::test {
namespace {

EngineConfig FixtureConfig() {
    EngineConfig c;
    c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/core";
    return c;
}

struct Outcome {
    std::string dump;                  // objects, components and fields of the loaded scene
    std::vector<std::string> journal;  // lifecycle calls and load notices, by frame
};

// "second" is loaded, then "first" on top of it two frames later, read ahead or not.
Outcome LoadFirstOnTop(bool readAhead) {
    Engine engine{FixtureConfig()};
    Journal().clear();
    Outcome out;
    EXPECT_LOADED(engine.LoadSceneNow("second"));
    engine.AddSceneLoadedListener([](Scene* s, LoadSceneMode mode) {
        Journal().push_back("loaded:" + s->name() +
                            (mode == LoadSceneMode::Additive ? ":additive" : ":single"));
    });
    Ref<GameObject> heldRoot;
    if (readAhead) {
        EXPECT_LOADED(engine.PrepareScene("first", *engine.activeScene()));
        Scene* held = engine.PreparedScene("first");
        EXPECT_NE(held, nullptr);
        if (held) heldRoot = held->FindPath("/Root");
        EXPECT_TRUE(heldRoot);
    }
    auto frame = [&] {
        Journal().push_back("frame " + std::to_string(engine.time().frameCount));
        engine.Frame();
    };
    frame();
    // Held aside: nothing of it is found, awoken or counted among the scenes meanwhile.
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(engine.scenes().size(), 1u);
    frame();
    SceneManager::LoadScene("first", LoadSceneMode::Additive);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(engine.PreparedScene("first"), nullptr) << "taken by the load";
    const Scene* loaded = engine.scenes().back().get();
    EXPECT_EQ(loaded->name(), "first");
    if (readAhead) {
        EXPECT_EQ(heldRoot.Get(), loaded->FindPath("/Root")) << "the held objects";
    }
    EXPECT_EQ(engine.activeScene()->name(), "second");
    out.dump = SceneLoader::DumpScene(*loaded);
    out.journal = Journal();
    return out;
}

TEST(PreparedScene, LoadsAsTheFileWouldWithTheSameCallsInTheSameFrames) {
    const Outcome live = LoadFirstOnTop(false);
    const Outcome ahead = LoadFirstOnTop(true);
    EXPECT_EQ(ahead.dump, live.dump);
    EXPECT_EQ(ahead.journal, live.journal);
    // The journal holds what the comparison is about: awakening at the load's frame end,
    // before its notice, starting in the next frame.
    const auto& j = live.journal;
    const auto at = [&j](const std::string& entry) {
        return std::find(j.begin(), j.end(), entry) - j.begin();
    };
    ASSERT_LT(at("root:Awake"), static_cast<long>(j.size()));
    EXPECT_LT(at("frame 2"), at("root:Awake"));
    EXPECT_LT(at("root:OnEnable"), at("loaded:first:additive"));
    EXPECT_LT(at("loaded:first:additive"), at("frame 3"));
    EXPECT_LT(at("frame 3"), at("root:Start"));
}

TEST(PreparedScene, GoesWithTheSceneItWasHeldForOrWhenDropped) {
    Engine engine{FixtureConfig()};
    ASSERT_LOADED(engine.LoadSceneNow("second"));
    ASSERT_LOADED(engine.PrepareScene("first", *engine.activeScene()));
    const Ref<GameObject> held(engine.PreparedScene("first")->FindPath("/Root"));
    ASSERT_TRUE(held);
    ASSERT_LOADED(engine.LoadSceneNow("second"));  // the visit ends: its scene unloads
    EXPECT_EQ(engine.PreparedScene("first"), nullptr);
    EXPECT_TRUE(held.IsDangling());

    ASSERT_LOADED(engine.PrepareScene("first", *engine.activeScene()));
    const Ref<GameObject> again(engine.PreparedScene("first")->FindPath("/Root"));
    engine.DropPreparedScene("first");
    EXPECT_EQ(engine.PreparedScene("first"), nullptr);
    EXPECT_TRUE(again.IsDangling());
    ASSERT_LOADED(engine.LoadSceneNow("first", LoadSceneMode::Additive));
    EXPECT_NE(engine.scenes().back()->FindPath("/Root/Crate1"), nullptr) << "read from the file";
}

struct BadScene {
    const char* name;
    const char* expected;  // part of the message
};

class PreparedBadScene : public ::testing::TestWithParam<BadScene> {};

// The failure a load of `name` on top of "second" reports, read ahead first or not.
std::vector<std::string> LoadFailures(const std::string& name, bool readAhead,
                                      std::string* preparedMessage) {
    Engine engine{FixtureConfig()};
    EXPECT_LOADED(engine.LoadBuildList());
    std::vector<BuildEntry> list = engine.buildList();
    list.push_back({"missing", "scenes/missing.json"});
    engine.SetBuildList(list);
    EXPECT_LOADED(engine.LoadSceneNow("second"));
    std::vector<std::string> failures;
    engine.AddSceneLoadFailedListener(
        [&](const BuildEntry&, const LoadResult& r) { failures.push_back(r.message()); });
    if (readAhead) {
        const LoadResult r = engine.PrepareScene(name, *engine.activeScene());
        EXPECT_TRUE(r.failed());
        *preparedMessage = r.message();
        EXPECT_EQ(engine.PreparedScene(name), nullptr) << "nothing held";
        EXPECT_TRUE(failures.empty()) << "said by the load, not before";
    }
    engine.Frame();
    SceneManager::LoadScene(name, LoadSceneMode::Additive);
    engine.Frame();
    EXPECT_EQ(engine.scenes().size(), 1u);
    return failures;
}

TEST_P(PreparedBadScene, IsReportedByItsLoadAsWithoutReadingAhead) {
    std::string prepared;
    const std::vector<std::string> live = LoadFailures(GetParam().name, false, nullptr);
    const std::vector<std::string> ahead = LoadFailures(GetParam().name, true, &prepared);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(ahead, live);
    EXPECT_NE(live.front().find(GetParam().expected), std::string::npos) << live.front();
    EXPECT_EQ(prepared, live.front());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreparedBadScene,
    ::testing::Values(BadScene{"missing", "scenes/missing.json:/: cannot open the file"},
                      BadScene{"broken", "broken reference"},
                      BadScene{"nowhere", "scene \"nowhere\" is not in the build list"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelvo::engine::test
