// Every course file as the level manager gets it: what the autopilot, the respawn and the
// fall handling rely on (waypoints from the spawn to the finish line, checkpoints on the line,
// a boundary under all of it), pieces that collide with what is drawn, and the look of its
// world.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/Activity.h"
#include "game/level/CameraOnFail.h"
#include "game/level/CheckPoint.h"
#include "game/level/DropBoundary.h"
#include "game/level/FinishTriggerEvent.h"

namespace zelvo::game::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Courses are numbered 1 to this count without a gap: a number whose file can't be instanced fails
// in SetUp and stops the look test below.
constexpr int kCourses = ZELVO_COURSE_COUNT;  // course files when CMake last ran

// Pads to two digits: 7 gives "07", 12 gives "12". File names, the root object's name and the test
// names are all built from this text, so they have to change together.
std::string CourseName(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// One course file instanced under an inactive holder, so nothing of it wakes.
class CourseFile : public ::testing::TestWithParam<int> {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use course_, activity_
    // and line_ without checking them again.
    void SetUp() override {
        engine::EngineConfig c;
        c.assetsDir = ZELVO_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(c);
        engine::Scene* scene = engine_->CreateScene("courses");
        GameObject* holder = scene->CreateObject("Holder");
        // Must come before the instancing, as the course's components would otherwise wake while
        // they are being added.
        holder->SetActive(false);
        std::string error;
        course_ = engine::SceneLoader::InstantiatePrefab(
            "courses/course_" + CourseName(GetParam()) + ".json", holder->transform(), &error);
        ASSERT_NE(course_, nullptr) << error;
        activity_ = course_->GetComponent<Activity>();
        ASSERT_NE(activity_, nullptr);
        for (const auto& w : activity_->wayPoints) {
            ASSERT_NE(w.Get(), nullptr);
            line_.push_back(w->position());
        }
        // Also guarantees that front(), back() and line_[1] exist and that DistanceToLine has a
        // segment to measure.
        ASSERT_GE(line_.size(), 10u);
    }
    // The holder keeps the whole course inactive, so the lookup has to be asked for inactive
    // objects too.
    template <class T>
    std::vector<T*> All() const {
        return course_->GetComponentsInChildren<T>(true);
    }
    // Horizontal distance from the line and the line's direction at the nearest point.
    float DistanceToLine(const Vec3& p, Vec3* direction = nullptr) const {
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i + 1 < line_.size(); ++i) {
            const Vec3 a = line_[i], b = line_[i + 1];
            const Vec3 ab = b - a;
            // t is the share of the segment at which p projects onto it, clamped to stay between
            // its two ends. For a = (0,0,0), b = (0,0,10) and p = (3,0,12), t is 120 / 100 = 1.2,
            // cut to 1, so the distance is taken to b: about 3.6. Height counts in it; only the
            // returned direction is flattened.
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            const float d = glm::length(p - (a + ab * t));
            // On an exact tie the earlier segment keeps its place, and with it the direction
            // handed back.
            if (d < best) {
                best = d;
                if (direction) *direction = glm::normalize(Vec3(ab.x, 0, ab.z));
            }
        }
        return best;
    }

    // Owns the scene that course_ and activity_ point into, so both are valid only while it lives.
    // line_ holds copies of the positions.
    std::unique_ptr<engine::Engine> engine_;
    GameObject* course_ = nullptr;
    Activity* activity_ = nullptr;
    std::vector<Vec3> line_;
};

TEST_P(CourseFile, TheLineRunsFromTheSpawnToTheFinishLine) {
    EXPECT_EQ(course_->name, "Course" + CourseName(GetParam()));
    EXPECT_NE(activity_->TrackObj.Get(), nullptr);
    engine::Transform* spawn = activity_->playerPosToSpawn.Get();
    ASSERT_NE(spawn, nullptr);
    EXPECT_LT(glm::length(spawn->position() - line_.front()), 0.1f);
    const Vec3 first = glm::normalize(line_[1] - line_[0]);
    // 0.99 allows about 8 degrees between the two directions. The first segment is not flattened,
    // so its slope counts as well.
    EXPECT_GT(glm::dot(spawn->forward(), first), 0.99f) << "the ball starts along the line";

    const auto finishes = All<FinishTriggerEvent>();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]->tags, std::vector<std::string>{"Player"});
    EXPECT_LT(glm::length(finishes[0]->transform()->position() - line_.back()), 0.1f)
        << "the last waypoint is the finish line";
    // Dense enough to follow turns: no gap between waypoints wider than a straight's step.
    for (std::size_t i = 0; i + 1 < line_.size(); ++i)
        EXPECT_LE(glm::length(line_[i + 1] - line_[i]), 12.5f) << "after waypoint " << i;
}

TEST_P(CourseFile, CheckpointsLieOnTheLineFacingAlongIt) {
    const auto checkpoints = All<CheckPoint>();
    ASSERT_GE(checkpoints.size(), 3u);
    // Starting from 0 makes the first index at least 1. Duplicates fail and gaps pass: 1, 2, 5 is
    // fine, 1, 2, 2 is not. The order is the one in which the lookup returns the checkpoints.
    int previous = 0;
    for (const CheckPoint* cp : checkpoints) {
        EXPECT_GT(cp->checkointIndex, previous) << "indices rise along the course";
        previous = cp->checkointIndex;
        ASSERT_NE(cp->SpawnPos.Get(), nullptr);
        Vec3 along{0.0f};
        EXPECT_LT(DistanceToLine(cp->SpawnPos->position(), &along), 0.3f) << cp->checkointIndex;
        // About 18 degrees of room, measured against the level direction of the nearest segment.
        EXPECT_GT(glm::dot(cp->SpawnPos->forward(), along), 0.95f)
            << "checkpoint " << cp->checkointIndex << " respawns the ball facing along the line";
    }
}

TEST_P(CourseFile, TheBoundaryCatchesAFallFromAnywhereOnTheLine) {
    const auto boundaries = All<DropBoundary>();
    ASSERT_EQ(boundaries.size(), 1u);
    const auto* box = boundaries[0]->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    // Adds the collider's centre to the object's position without turning or scaling it, so the
    // limits below describe a boundary that is neither rotated nor scaled.
    const Vec3 c = boundaries[0]->transform()->position() + box->center.get();
    const Vec3 half = box->size.get() * 0.5f;
    const auto cameras = All<CameraOnFail>();
    ASSERT_EQ(cameras.size(), 1u);
    const float cameraY = cameras[0]->transform()->position().y;
    // With a box centred at x = 0 and 400 m wide, half.x is 200 and each waypoint has to lie
    // within 175 m of the centre.
    for (const Vec3& p : line_) {
        // 25 m of room on every side for a ball that flies off a turn.
        EXPECT_LT(std::abs(p.x - c.x), half.x - 25.0f);
        EXPECT_LT(std::abs(p.z - c.z), half.z - 25.0f);
        EXPECT_LT(c.y + half.y, p.y - 5.0f) << "the boundary is well under the track";
        EXPECT_LT(cameraY, p.y - 2.0f) << "the fall camera is under the track";
    }
    // A falling ball has to pass the camera's height first. For a track at y = 0, a camera at -10
    // over a boundary whose top is at -20 meets all three height rules.
    EXPECT_GT(cameraY, c.y + half.y) << "the fall camera turns before the boundary takes the ball";
}

TEST_P(CourseFile, PiecesCollideWithWhatTheyDraw) {
    int pieces = 0;
    for (const engine::MeshRenderer* r :
         activity_->TrackObj->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const GameObject* go = r->gameObject();
        // A mesh collider has to name the very mesh that is drawn. Without one, only the "box"
        // mesh is accepted, together with a BoxCollider.
        if (const auto* mesh = go->GetComponent<engine::MeshCollider>()) {
            EXPECT_EQ(mesh->mesh, r->mesh) << go->Path();
        } else {
            EXPECT_EQ(r->mesh, "box") << go->Path() << " has no collider of its shape";
            EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr) << go->Path();
        }
        ++pieces;
    }
    // Keeps the test from passing on a track where the loop found nothing to check.
    EXPECT_GT(pieces, 10);
}

// Range leaves out its end, so the + 1 brings in the last course.
INSTANTIATE_TEST_SUITE_P(EveryCourse, CourseFile, ::testing::Range(1, kCourses + 1),
                         [](const auto& info) { return "Course" + CourseName(info.param); });

// The world a course belongs to, from its source.
int WorldOf(int n) {
    std::ifstream f(std::string(ZELVO_ASSETS_DIR) + "/course_sources/course_" + CourseName(n) +
                    ".json");
    // A source without "world" gives 0, which the caller rejects because worlds count from 1.
    return nlohmann::json::parse(f, nullptr, false).value("world", 0);
}

TEST(CourseFiles, EachWorldHasItsOwnLookSharedByItsCourses) {
    engine::EngineConfig c;
    c.assetsDir = ZELVO_ASSETS_DIR;
    engine::Engine engine(c);
    GameObject* holder = engine.CreateScene("courses")->CreateObject("Holder");
    holder->SetActive(false);
    std::map<int, std::string> skyOf;   // world -> sky
    std::map<int, std::string> lookOf;  // world -> sky and track colour
    // Neighbouring courses may share a world but never go back to a lower one: 1, 1, 2 passes, 1,
    // 2, 1 does not.
    int previousWorld = 0;
    for (int n = 1; n <= kCourses; ++n) {
        const int world = WorldOf(n);
        ASSERT_GE(world, 1) << "course " << n << ": no world in its source";
        EXPECT_GE(world, previousWorld) << "course " << n << ": the worlds come in order";
        previousWorld = world;
        std::string error;
        GameObject* course = engine::SceneLoader::InstantiatePrefab(
            "courses/course_" + CourseName(n) + ".json", holder->transform(), &error);
        ASSERT_NE(course, nullptr) << error;
        GameObject* theme = course->FindChild("Theme");
        ASSERT_NE(theme, nullptr) << "course " << n;
        const auto* settings = theme->GetComponent<engine::RenderSettings>();
        ASSERT_NE(settings, nullptr) << "course " << n;
        EXPECT_GE(engine::Skybox::FindIndex(settings->skybox), 0) << settings->skybox;
        // The first renderer found under Track stands for the colour of the whole track.
        const auto* track =
            course->FindChild("Track")->GetComponentInChildren<engine::MeshRenderer>(true);
        ASSERT_NE(track, nullptr);
        const engine::Color col = track->color;
        char hex[48];
        // Two decimals make colours that round alike count as equal: 0.501 and 0.499 both read
        // 0.50.
        std::snprintf(hex, sizeof hex, " %.2f,%.2f,%.2f", col.r, col.g, col.b);
        const std::string look = settings->skybox + hex;
        // emplace leaves an existing entry alone and returns it, so the first course of a world
        // sets the look and later ones are compared with it.
        const auto [known, first] = lookOf.emplace(world, look);
        EXPECT_EQ(known->second, look) << "course " << n << " looks unlike its world " << world;
        if (first) skyOf[world] = settings->skybox;
    }
    std::set<std::string> looks;
    for (const auto& [world, look] : lookOf) {
        // Sky and colour together must be unique: worlds 1 and 3 may share a sky if their track
        // colours differ.
        EXPECT_TRUE(looks.insert(look).second) << "world " << world << " looks like another";
        // Checked with count first, since operator[] would add an empty sky for a world that is
        // not there, such as 0.
        if (skyOf.count(world - 1)) {
            EXPECT_NE(skyOf[world], skyOf[world - 1])
                << "worlds " << world - 1 << " and " << world << " share a sky";
        }
    }
}

}  // namespace
}  // namespace zelvo::game::test
