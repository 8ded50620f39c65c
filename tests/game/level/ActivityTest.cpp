// The level activator and the scene reference registry: the ball's spawn at the course's
// spawn point after `startDelay`, the first respawn point, the activation event and the two
// SpawnPlayer forms; the spawn's fixed raise against the respawn's half-scale raise; a
// negative delay refused at load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LevelWorld.h"
#include "engine/core/ActionList.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"
#include "game/ball/BallUserControl.h"
#include "game/level/Activity.h"
#include "game/level/ReferenceManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

using engine::Vec3;

// Places the ball through a course's activator and compares its position with the spawn point, on
// scheduled spawns, direct calls and calls by operation name. Most tests drive a LevelWorld: Visit
// loads the scene, Seconds runs frames until the course is active, and only then does
// Activity::Existing give an activator to work on. Values that activation reads, such as
// startDelay, have to be set between those two steps. The load test uses no LevelWorld; it writes
// small scene files to a temporary directory and builds them with an engine of its own.
constexpr float kNear = 1e-4f;

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

// The course becomes active about 0.75 s into the visit, so with a delay of 1 s the spawn is due
// at about 1.75 s. The checks stand on both sides of that: at 0.8 + 0.9 = 1.7 s the ball has not
// moved, at 1.8 s it is at the spawn point.
TEST(Activity, SpawnsTheBallAtTheSpawnPointAfterItsDelay) {
    LevelWorld w;
    w.SetPref(PrefKeys::kCurrentLevel, 1);
    w.Visit();
    engine::GameObject* course = w.Course(1);
    auto* activity = course->GetComponent<Activity>();
    // Written while the course is still inactive, since the countdown starts when the course comes
    // up.
    activity->startDelay = 1.0f;
    int enableEvents = 0;
    activity->EnableEvent.AddListener([&] { ++enableEvents; });
    engine::Transform* spawn = course->FindChild("Spawn")->transform();
    spawn->SetPosition(Vec3(1.0f, 0.0f, 2.0f));
    engine::GameObject* ball = w.Find("/Player");
    // About 7.5 m from the expected landing place, so the check for more than 1 m cannot pass by a
    // near miss.
    ball->transform()->SetPosition(Vec3(0.0f, 6.0f, -3.0f));  // kinematic: stays there

    w.Seconds(0.8f);  // the course has just become active
    ASSERT_EQ(w.ActiveCourse(), 1);
    EXPECT_EQ(Activity::Existing(), activity);
    EXPECT_EQ(w.lm()->currentCheckpointTransform.Get(), spawn) << "the first respawn point";
    EXPECT_EQ(activity->player.Get(), ball) << "the player is the level manager's ball";
    EXPECT_EQ(enableEvents, 1);
    w.Seconds(0.9f);
    EXPECT_GT(Distance(ball->transform()->position(), Vec3(1.0f, 0.5f, 2.0f)), 1.0f);
    w.Seconds(0.1f);
    // The expected height is the spawn point's 0 plus the 0.5 m raise. The tolerance is wider than
    // kNear because frames have run since the ball was placed.
    EXPECT_LT(Distance(ball->transform()->position(), Vec3(1.0f, 0.5f, 2.0f)), 0.02f);
}

// Gives each test an active course whose spawn point has a known place and heading. The tests run
// no frames after SetUp, so what they find comes from their own call and not from physics or a
// timer.
class SpawnOverloads : public ::testing::Test {
protected:
    void SetUp() override {
        w.Visit();
        w.Seconds(0.8f);
        activity = Activity::Existing();
        ASSERT_TRUE(activity);
        at = w.Course(0)->FindChild("Spawn")->transform();
        at->SetPosition(Vec3(2.0f, 1.0f, 3.0f));
        // A quarter turn about Y takes forward from +Z to +X, which is the direction
        // ExpectPlacedAtSpawn looks for. Without a turn, a spawn that ignored the rotation would
        // pass.
        at->SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    }
    // Height 1.5 is the point's own 1.0 plus the fixed 0.5 m; x and z are taken over unchanged.
    void ExpectPlacedAtSpawn(engine::GameObject* placed) const {
        EXPECT_LT(Distance(placed->transform()->position(), Vec3(2.0f, 1.5f, 3.0f)), kNear);
        EXPECT_LT(Distance(placed->transform()->forward(), Vec3(1.0f, 0.0f, 0.0f)), kNear);
    }

    LevelWorld w;
    Activity* activity = nullptr;
    engine::Transform* at = nullptr;
};

// Both forms go by the one operation name: with an int the template copy, without the move.
TEST_F(SpawnOverloads, WithoutAnArgumentMovesThePlayerHalfAMetreAboveThePoint) {
    // A new object takes the ball's place as the player, so its position can only come from the
    // call below.
    engine::GameObject* other = w.engine.activeScene()->CreateObject("Other");
    activity->player = other;
    ASSERT_TRUE(engine::ActionList::Call(activity->gameObject(), "Activity", "SpawnPlayer", {}));
    ExpectPlacedAtSpawn(other);
}

TEST_F(SpawnOverloads, WithATemplateIndexCopiesTheTemplate) {
    engine::GameObject* registryObject = w.engine.activeScene()->CreateObject("Registry");
    auto* registry = registryObject->AddComponent<ReferenceManager>();
    engine::GameObject* templ = w.engine.activeScene()->CreateObject("Racer");
    templ->transform()->SetPosition(Vec3(-9.0f));
    // Entry 0 is deliberately an empty reference and entry 1 the template, which gives the test
    // one good index, one unset entry and, with 5, one index out of range.
    registry->players = {engine::Ref<engine::GameObject>(), templ};
    ASSERT_TRUE(engine::ActionList::Call(activity->gameObject(), "Activity", "SpawnPlayer",
                                         engine::OpArg{1}));
    // The call with an index makes the copy the activator's player; the template itself stays
    // where it was at (-9, -9, -9).
    engine::GameObject* copy = activity->player.Get();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, templ);
    EXPECT_EQ(copy->name, "Racer(Clone)");
    ExpectPlacedAtSpawn(copy);
    EXPECT_LT(Distance(templ->transform()->position(), Vec3(-9.0f)), kNear);

    // Capturing starts after the successful copy, so the counts below cover just the two bad
    // indices. Each of them logs one line and leaves the player as it was.
    engine::LogCapture log;
    activity->SpawnPlayer(0);  // an empty entry
    activity->SpawnPlayer(5);  // past the end
    EXPECT_EQ(activity->player.Get(), copy);
    EXPECT_EQ(log.Count("ReferenceManager on /Registry: players[0] is not set"), 1);
    EXPECT_EQ(log.Count("ReferenceManager on /Registry: players has 2 entries, index 5 used"), 1);
}

struct RaiseCase {
    float scale;
    // Half of scale: 2.0 gives 1.0 and 0.6 gives 0.3. At scale 1.0 both raises are 0.5, so only
    // the other two rows tell the two rules apart.
    float respawnRaise;
};

class SpawnRaise : public ::testing::TestWithParam<RaiseCase> {};

// A spawned ball sits a fixed 0.5 m above the point, a respawned one half its scale above.
TEST_P(SpawnRaise, SpawnByHalfAMetreRespawnByHalfTheScale) {
    LevelWorld w;
    w.Visit();
    w.Seconds(1.5f);
    engine::GameObject* ball = w.Find("/Player");
    ball->transform()->SetLocalScale(Vec3(GetParam().scale));
    engine::GameObject* point = w.engine.activeScene()->CreateObject("Point");
    // The point lies at height 0, so the ball's y after each call is the raise itself.
    point->transform()->SetPosition(Vec3(0.0f, 0.0f, 20.0f));
    BallUserControl* control = BallUserControl::Existing();
    ASSERT_TRUE(control);

    control->SpawnPlayer(point->transform());
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, kNear);
    control->ReSpawnPlayer(point->transform());
    EXPECT_NEAR(ball->transform()->position().y, GetParam().respawnRaise, kNear);
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnRaise,
                         ::testing::Values(RaiseCase{1.0f, 0.5f}, RaiseCase{2.0f, 1.0f},
                                           RaiseCase{0.6f, 0.3f}));

// A course whose ball would spawn before the course is out does not load: the message names
// the file, the place and the object.
TEST(Activity, ANegativeStartDelayIsRefusedAtLoad) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("zelvo-activity-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(dir / "scenes");
    engine::EngineConfig config;
    config.assetsDir = dir.string();
    engine::Engine engine(config);
    // Zero is the lowest delay allowed and must load, as must 0.5. The same file with -0.5 must
    // not, so the sign of the delay is the only thing that can cause the refusal.
    for (const char* delay : {"0", "0.5", "-0.5"}) {
        SCOPED_TRACE(delay);
        const std::string rel = "scenes/course.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before BuildInto reads it. Each pass overwrites the file of the pass
        // before.
        std::ofstream(dir / rel)
            << R"({"objects":[{"name":"Course01","children":[{"name":"Spawn"}],)"
            << R"("components":[{"type":"Activity","startDelay":)" << delay
            << R"(,"playerPosToSpawn":"./Spawn"}]}]})";
        engine::Scene scene("check", -1, rel);
        const engine::LoadResult result = engine::SceneLoader::BuildInto(scene, rel);
        if (std::string(delay) != "-0.5") {
            EXPECT_FALSE(result.failed()) << result.message();
            continue;
        }
        ASSERT_TRUE(result.failed());
        const std::string& message = result.message();
        for (const char* part : {"scenes/course.json", "/objects/0/components/0/startDelay",
                                 "Activity on /Course01", "must be 0 or more seconds"}) {
            EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
        }
        // A refused load must leave the scene empty, even though the course object and its Spawn
        // child are themselves well formed.
        EXPECT_EQ(scene.objectCount(), 0u) << "nothing half-loaded";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelvo::game::test
