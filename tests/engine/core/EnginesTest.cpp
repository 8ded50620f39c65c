// Several engines in one process (as tests make them): which one is current, and state that
// belongs to one engine alone.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace zelvo::engine {
namespace {

// The newest engine is current at first, and `a->Frame()` then moves that to `a`. Destroying `b`
// changes nothing, while destroying the current `a` falls back to `c`, the one engine still alive.
TEST(Engines, TheCurrentOneSurvivesAnyOrderOfDeath) {
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    auto c = std::make_unique<Engine>();
    EXPECT_EQ(Engine::CurrentOrNull(), c.get());
    a->Frame();
    EXPECT_EQ(Engine::CurrentOrNull(), a.get()) << "a frame makes its engine current";
    b.reset();  // neither the newest nor the current one
    EXPECT_EQ(Engine::CurrentOrNull(), a.get());
    a.reset();  // the current one, made before c
    EXPECT_EQ(Engine::CurrentOrNull(), c.get()) << "never a dead engine";
    c.reset();
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

TEST(Engines, LayerNamesBelongToTheirEngine) {
    const std::string path = testing::TempDir() + "engines_layers.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before an
    // engine reads it. Empty entries still count as places, which puts "Ground" at index 8.
    std::ofstream(path)
        << R"({"layers": ["Default", "", "Ignore Raycast", "", "", "UI", "", "", "Ground"]})";
    EngineConfig withGround;
    withGround.assetsDir = testing::TempDir() + "no_assets_here";
    withGround.options["layers"] = path;
    // Copied and then stripped of "layers", so the two configurations differ in nothing but the
    // layer file.
    EngineConfig plain = withGround;
    plain.options.erase("layers");

    auto first = std::make_unique<Engine>(withGround);
    EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
    Layers::SetName(*first, 9, "Spikes");
    {
        // Layer lookups take no engine and answer for the current one. `other` is current inside
        // this block, and `first` again once it closes, with its "Spikes" still at 9.
        Engine other(plain);
        EXPECT_EQ(Layers::NameToLayer("Ground"), -1) << "another engine's file leaked";
        EXPECT_EQ(Layers::NameToLayer("Spikes"), -1);
        EXPECT_EQ(Layers::NameToLayer("UI"), 5) << "the built-in names";
    }
    EXPECT_EQ(Layers::NameToLayer("Spikes"), 9);
    first.reset();
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1) << "no engine: the built-in names";
    EXPECT_EQ(Layers::LayerToName(0), "Default");
}

// Entry 0 is valid and entry 1 is a number, so the load fails partway through the list. Layer 1
// must still have its built-in name afterwards.
TEST(Engines, ABadLayerFileChangesNothingAndSaysWhere) {
    const std::string path = testing::TempDir() + "engines_bad_layers.json";
    std::ofstream(path) << R"({"layers": ["Default", 7]})";
    EngineConfig c;
    c.assetsDir = testing::TempDir() + "no_assets_here";
    Engine engine(c);
    const LoadResult r = Layers::LoadFile(engine, path);
    ASSERT_TRUE(r.failed());
    EXPECT_NE(r.message().find(path + ":/layers/1 is not a string"), std::string::npos)
        << r.message();
    EXPECT_EQ(Layers::LayerToName(1), "TransparentFX");
}

}  // namespace
}  // namespace zelvo::engine
