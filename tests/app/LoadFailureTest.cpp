// A scene load that fails while the game runs: headless runs stop with exit code 2, the
// window shows the error screen, from which the start scene can be loaded again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "app/ErrorScreen.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/LoadAssert.h"

namespace zelvo::test {
namespace {

using namespace zelvo::engine;
namespace fs = std::filesystem;

// Loads `scene` after `frames` frames, as a level flow loads the next scene.
class LoadsSceneLater : public Component {
public:
    std::string scene;
    int frames = 3;
    // Counts down and loads on the update that reaches zero: 3 becomes 2, 1, then 0 on the third
    // update. Later updates go below zero, so the load is asked for once. A start value of 0 steps
    // straight to -1 and loads nothing.
    void Update() override {
        if (--frames == 0) SceneManager::LoadScene(scene);
    }
};

// Registration lets a scene file name this component as a type and set its fields. The fixture
// sets just the scene, so frames keeps its default of 3.
ZELVO_COMPONENT(LoadsSceneLater, Component) { ZELVO_FIELDS(scene, frames); }

// start -> (3 frames) -> broken, whose file is cut short.
fs::path BrokenLaterFixture() {
    const fs::path dir =
        fs::temp_directory_path() / ("zelvo_loadfail_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json")
        << R"({"scenes":[{"name":"start","path":"scenes/start.json"},)"
           R"({"name":"broken","path":"scenes/broken.json"}]})";
    std::ofstream(dir / "scenes/start.json")
        << R"({"objects":[{"name":"Flow","components":[{"type":"LoadsSceneLater","scene":"broken"}]}]})";
    // The text breaks off inside the first object. The start scene is valid, so the failure can
    // come only from the later load.
    std::ofstream(dir / "scenes/broken.json") << R"({"objects":[{"name":"Half",)";
    return dir;
}

// Takes the strings by value because Main wants writable char pointers; the copies live until it
// returns. The first string must be the program's name, as in a real argv.
int RunMain(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return app::Main(static_cast<int>(argv.size()), argv.data());
}

TEST(SceneLoadFailure, StopsAHeadlessRunWithTheFileAndPlace) {
    const fs::path dir = BrokenLaterFixture();
    ::testing::internal::CaptureStderr();
    // Runs Main inside the test process, since the component that triggers the load is registered
    // here and the built game does not know it. Two seconds leave ample room for its three frames.
    const int code = RunMain({"zelvo-ball", "--headless", "--prefs", ":memory:", "--seconds", "2",
                              "--assets", dir.string()});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2) << err;
    EXPECT_NE(err.find("zelvo-ball: scenes/broken.json:/: not valid JSON"), std::string::npos)
        << err;
    fs::remove_all(dir);
}

TEST(SceneLoadFailure, TheErrorScreenShowsTheMessageAndGoesBackToTheStart) {
    const fs::path dir = BrokenLaterFixture();
    EngineConfig config;
    config.assetsDir = dir.string();
    Engine engine(config);
    ASSERT_LOADED(engine.LoadSceneNow("start"));
    app::ErrorScreen::Show(engine, "scenes/broken.json:/: not valid JSON");
    // The error screen takes over during a frame, not inside Show, so one frame has to pass before
    // it can be looked at. It then is the one scene left.
    engine.Frame();
    ASSERT_EQ(engine.scenes().size(), 1u);
    Scene* screen = engine.activeScene();
    ASSERT_EQ(screen->name(), app::ErrorScreen::kSceneName);
    EXPECT_EQ(screen->FindPath("/Canvas/Message")->GetComponent<Text>()->text(),
              "scenes/broken.json:/: not valid JSON");
    EXPECT_TRUE(screen->FindPath("/Canvas/BackButton")->GetComponent<Button>()->Press());
    // The button asks for the load and the next frame carries it out. The new Flow object starts
    // its count at 3 again, so this single frame is too short to reach the broken scene.
    engine.Frame();
    ASSERT_NE(engine.activeScene(), nullptr);
    EXPECT_EQ(engine.activeScene()->name(), "start");
    EXPECT_NE(engine.activeScene()->FindPath("/Flow"), nullptr);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvo::test
