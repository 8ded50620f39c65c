// The autopilots on the real gameplay scene, as the table of what the courses must allow:
// the skilled driver finishes every course with at most one fall; the casual player (a
// person's thumb, three seeds) finishes courses 1-10 with at most two falls and every course
// of worlds 1-4 (courses 1-20) with chances left, and never sees the camera turn more than 90
// degrees from the course on courses 1-6; a driver that never steers falls off every course
// from the third on. On its way the skilled
// driver picks up coins. A headless run goes
// on from course to course (continue after a finish, restart after a failure).
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <tuple>

#include "BotWorld.h"
#include "engine/core/Log.h"

namespace zelvo::game::test {
namespace {

constexpr int kCourses = ZELVO_COURSE_COUNT;  // course files when CMake last ran

class BotCourse : public ::testing::TestWithParam<int> {};

TEST_P(BotCourse, FinishesWithAtMostOneFall) {
    const int level = GetParam();
    engine::LogCapture log;
    BotWorld w("1");
    w.Play(level);
    ASSERT_EQ(w.results().size(), 1u) << "no result for course " << level;
    const BotPilot::CourseResult& r = w.results()[0];
    EXPECT_EQ(r.index, level);
    EXPECT_TRUE(r.completed) << "course " << level << " failed after " << r.falls << " falls";
    EXPECT_LE(r.falls, 1);
    // A course is meant to take a good player between half a minute and a minute and a half.
    EXPECT_GE(r.seconds, 30.0f);
    EXPECT_LE(r.seconds, 90.0f);
    EXPECT_TRUE(w.lm()->isCompleted);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, -1),
              level + 1 < kCourses ? level + 1 : 0)
        << "the finish advances the stored level";

    // The one line of the course, in its exact form, agreeing with the result.
    const std::regex line(
        R"(bot: course (\d+) (completed|failed) time (\d+\.\d) s falls (\d+) coins (\d+))");
    int lines = 0;
    for (const std::string& text : log.Lines()) {
        std::smatch m;
        if (!std::regex_search(text, m, std::regex("^bot: course"))) continue;
        ++lines;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        EXPECT_EQ(std::stoi(m[1]), level);
        EXPECT_EQ(m[2], "completed");
        EXPECT_NEAR(std::stof(m[3]), r.seconds, 0.051f);
        EXPECT_EQ(std::stoi(m[4]), r.falls);
        EXPECT_EQ(std::stoi(m[5]), r.coins);
    }
    // Every course has coins along its line, and the bot picks some of them up on its way.
    EXPECT_GE(r.coins, 30) << "course " << level;
    EXPECT_EQ(r.coins % 10, 0) << "a coin or a key pays 10";
    EXPECT_EQ(lines, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, BotCourse, ::testing::Range(0, kCourses),
                         [](const auto& info) {
                             return "Course" + std::to_string(info.param + 1);
                         });

// Courses 1-6 are where a newcomer learns: a camera that keeps looking along the course.
// Worlds 1 and 2 (courses 1-10) cost a casual player few falls; worlds 1-4 (courses 1-20)
// are the ones a casual player finishes; worlds 5 and 6 are for the skilled.
constexpr int kLearningCourses = 6;
constexpr int kFewFallCourses = 10;
constexpr int kCasualCourses = kCourses < 20 ? kCourses : 20;
constexpr int kChances = 5;  // falls a course forgives; the sixth fails it

class CasualCourse : public ::testing::TestWithParam<std::tuple<int, std::uint64_t>> {};

TEST_P(CasualCourse, FinishesWithChancesLeft) {
    const auto [level, seed] = GetParam();
    BotWorld w("casual", seed);
    w.Play(level, 1, 300.0f);
    ASSERT_EQ(w.results().size(), 1u) << "no result for course " << level;
    const BotPilot::CourseResult& r = w.results()[0];
    EXPECT_EQ(r.index, level);
    EXPECT_TRUE(r.completed) << "course " << level << " failed after " << r.falls << " falls";
    EXPECT_LE(r.falls, level < kFewFallCourses ? 2 : kChances - 1)
        << "course " << level + 1 << " seed " << seed;
    if (level < kLearningCourses) {
        EXPECT_LE(r.cameraAngle, 90.0f) << "the camera turned away from the course";
    }
    EXPECT_GT(r.cameraAngle, 0.0f) << "the camera angle was not measured";
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, CasualCourse,
                         ::testing::Combine(::testing::Range(0, kCasualCourses),
                                            ::testing::Values(1u, 2u, 3u)),
                         [](const auto& info) {
                             return "Course" + std::to_string(std::get<0>(info.param) + 1) +
                                    "Seed" + std::to_string(std::get<1>(info.param));
                         });

class ForwardOnly : public ::testing::TestWithParam<int> {};

TEST_P(ForwardOnly, FallsOffUntilTheChancesAreGone) {
    const int level = GetParam();
    BotWorld w("forward");
    w.Play(level);
    ASSERT_EQ(w.results().size(), 1u) << "no result for course " << level;
    const BotPilot::CourseResult& r = w.results()[0];
    EXPECT_EQ(r.index, level);
    EXPECT_FALSE(r.completed) << "course " << level << " was finished without steering";
    EXPECT_EQ(r.falls, 6) << "five falls use the chances, the sixth fails the level";
    EXPECT_TRUE(w.lm()->isFailed);
    EXPECT_FALSE(w.lm()->isCompleted);
    EXPECT_TRUE(w.Active("/Panels/FailedPanel"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kChance, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(FromTheThirdCourse, ForwardOnly, ::testing::Range(2, kCourses),
                         [](const auto& info) {
                             return "Course" + std::to_string(info.param + 1);
                         });

TEST(BotRun, ContinuesFromAFinishedCourseToTheNext) {
    BotWorld w("1");
    w.Play(4, 2);
    ASSERT_EQ(w.results().size(), 2u) << "the bot did not get past the complete panel";
    EXPECT_EQ(w.results()[0].index, 4);
    EXPECT_EQ(w.results()[1].index, 5);
    EXPECT_TRUE(w.results()[1].completed);
    EXPECT_EQ(w.results()[1].falls, 0) << "the fall count starts again with each course";
}

TEST(BotRun, RestartsAFailedCourse) {
    BotWorld w("forward");
    w.Play(2, 2);
    ASSERT_EQ(w.results().size(), 2u) << "the bot did not get past the failed panel";
    EXPECT_EQ(w.results()[1].index, 2) << "a restart plays the same course";
    EXPECT_FALSE(w.results()[1].completed);
    EXPECT_EQ(w.results()[1].falls, 6);
}

TEST(BotRun, NoOptionNoPilot) {
    engine::EngineConfig c;
    c.assetsDir = ZELVO_ASSETS_DIR;
    engine::Engine plain(c);
    auto* module = plain.GetModule<BotModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->pilot(), nullptr);
}

}  // namespace
}  // namespace zelvo::game::test
