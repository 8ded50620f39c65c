// The asset check's course check: a real course passes, and each way of breaking one is
// reported with the course and the piece it concerns.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/Activity.h"
#include "game/level/CheckPoint.h"
#include "game/level/CourseChecks.h"
#include "game/level/FinishTriggerEvent.h"

namespace zelvo::game::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Loads one real course, damages it in a single way and searches the problem lines that
// CourseChecks::Check returns for the text belonging to that damage. The fixture builds a new
// engine and course for each test, so changes never add up from one row to the next. The undamaged
// course has to give an empty list, which ties every problem in the other runs to the change just
// made. Each row of the table at the end holds a change and the text it must produce.
struct Breakage {
    const char* what;
    std::function<void(GameObject&, Activity&)> apply;
    const char* expected;  // a part of the problem line
};

// Holds the loaded course for the plain test and the table test alike. A failed assertion in SetUp
// keeps the test body from running, so the bodies use course_ and activity_ without checking for
// null.
class CourseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig c;
        c.assetsDir = ZELVO_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(c);
        GameObject* holder = engine_->CreateScene("courses")->CreateObject("Holder");
        // Switched off before the prefab is put under it, so the course is examined as data and
        // not brought into play.
        holder->SetActive(false);
        std::string error;
        course_ = engine::SceneLoader::InstantiatePrefab("courses/course_03.json",
                                                         holder->transform(), &error);
        ASSERT_NE(course_, nullptr) << error;
        activity_ = course_->GetComponent<Activity>();
        ASSERT_NE(activity_, nullptr);
    }
    // The engine holds the scene that the two raw pointers below lead into, so they are valid only
    // as long as it lives.
    std::unique_ptr<engine::Engine> engine_;
    GameObject* course_ = nullptr;
    Activity* activity_ = nullptr;
};

// Adds parameters to the existing fixture through WithParamInterface, so that CourseFixture itself
// stays usable with TEST_F.
class CourseChecksTest : public CourseFixture, public ::testing::WithParamInterface<Breakage> {};

TEST_F(CourseFixture, ARealCoursePasses) {
    EXPECT_EQ(CourseChecks::Check(*course_), std::vector<std::string>{});
}

TEST_P(CourseChecksTest, ABrokenCourseIsReportedByCourseAndPiece) {
    const Breakage& b = GetParam();
    b.apply(*course_, *activity_);
    const auto problems = CourseChecks::Check(*course_);
    ASSERT_FALSE(problems.empty()) << b.what;
    bool found = false;
    for (const auto& p : problems) {
        // rfind with start position 0 can match only at the very beginning, which makes this a
        // prefix test. It applies to every line, while the expected text has to turn up in just
        // one, as one change may cause several problems.
        EXPECT_EQ(p.rfind("Course03: ", 0), 0u) << p;
        if (p.find(b.expected) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << b.what << ": expected \"" << b.expected << "\" in\n"
                       << ::testing::PrintToString(problems);
}

// Needs a track with at least one child; with none, the index would be -1.
engine::Transform* LastPiece(Activity& a) {
    engine::Transform* track = a.TrackObj->transform();
    return track->GetChild(track->childCount() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Breakages, CourseChecksTest,
    ::testing::Values(
        Breakage{"a piece far off to the side",
                 [](GameObject&, Activity& a) {
                     LastPiece(a)->SetPosition(LastPiece(a)->position() + Vec3(900, 0, 0));
                 },
                 "is not over the fall boundary"},
        Breakage{"a piece sunk into the boundary",
                 [](GameObject&, Activity& a) {
                     LastPiece(a)->SetPosition(LastPiece(a)->position() - Vec3(0, 400, 0));
                 },
                 "above the fall boundary"},
        Breakage{"waypoints with a gap",
                 [](GameObject&, Activity& a) {
                     // Removes the five points 3 to 7, so that point 2 is followed directly by the
                     // old point 8. The course must have at least eight waypoints for this range
                     // to be valid.
                     a.wayPoints.erase(a.wayPoints.begin() + 3, a.wayPoints.begin() + 8);
                 },
                 "waypoints break before"},
        Breakage{"no spawn point", [](GameObject&, Activity& a) { a.playerPosToSpawn = {}; },
                 "no spawn point"},
        Breakage{"the finish moved off the last waypoint",
                 [](GameObject& c, Activity&) {
                     auto* f = c.GetComponentsInChildren<FinishTriggerEvent>(true)[0];
                     f->transform()->SetPosition(f->transform()->position() + Vec3(0, 0, 6));
                 },
                 "is not at the last waypoint"},
        Breakage{"checkpoint indices out of order",
                 [](GameObject& c, Activity&) {
                     // Only the second checkpoint's index changes, so it falls below the first
                     // one's while their places along the track stay right.
                     c.GetComponentsInChildren<CheckPoint>(true)[1]->checkointIndex = -5;
                 },
                 "not above the one before"},
        Breakage{"checkpoints swapped along the line",
                 [](GameObject& c, Activity&) {
                     auto cps = c.GetComponentsInChildren<CheckPoint>(true);
                     // Only the references to the respawn points change places. The indices still
                     // rise, so the order along the line is the one thing that is wrong.
                     std::swap(cps[0]->SpawnPos, cps[1]->SpawnPos);
                 },
                 "lies before the checkpoint ahead of it"},
        Breakage{"a respawn point off the line",
                 [](GameObject& c, Activity&) {
                     auto* cp = c.GetComponentsInChildren<CheckPoint>(true)[0];
                     // Lifted straight up by 3 m, so its place along the track is unchanged and
                     // only its distance from the line grows.
                     cp->SpawnPos->SetPosition(cp->SpawnPos->position() + Vec3(0, 3, 0));
                 },
                 "off the waypoint line"}),
    [](const ::testing::TestParamInfo<Breakage>& info) {
        // Test names may hold only letters, digits and underscores, so everything else is dropped:
        // "no spawn point" becomes "nospawnpoint". The descriptions must still differ after that,
        // because names within a suite have to be unique.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

}  // namespace
}  // namespace zelvo::game::test
