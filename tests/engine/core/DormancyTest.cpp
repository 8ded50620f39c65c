// The dormancy's cells: what sleeps when the focus moves, the cell kept between, and what an
// element is told when it wakes or leaves.
#include <gtest/gtest.h>

#include "engine/core/Dormancy.h"
#include "engine/core/Engine.h"

namespace zelvo::engine::test {
namespace {

class Probe : public DormantElement {
public:
    bool sleepable = true;
    int sleeps = 0;
    int wakes = 0;
    double slept = 0.0;

protected:
    bool CanSleep() const override { return sleepable; }
    void Sleep() override { ++sleeps; }
    void Wake(const DormantClocks& s) override {
        ++wakes;
        slept += s.time;
    }
};

class DormancyTest : public ::testing::Test {
protected:
    void Focus(float x) { dormancy.SetFocus(Vec3(x, 0.0f, 0.0f), 100.0f); }  // two cells

    Engine engine;
    Dormancy& dormancy = engine.dormancy();
};

TEST_F(DormancyTest, SleepsBeyondTheReachAndOneCellMoreWakesWithinIt) {
    Probe at0, at250, at500;
    Focus(0.0f);
    dormancy.Join(&at0, Vec3(10.0f, 0.0f, 0.0f));
    dormancy.Join(&at250, Vec3(160.0f, 0.0f, 0.0f));  // third cell: beyond the reach, kept
    dormancy.Join(&at500, Vec3(0.0f, 0.0f, 500.0f));
    EXPECT_FALSE(at0.asleep());
    EXPECT_FALSE(at250.asleep()) << "the cell between keeps what it has (joined awake)";
    EXPECT_TRUE(at500.asleep());
    EXPECT_EQ(dormancy.sleeping(), 1);

    Focus(-60.0f);  // two cells back: the kept cell is now beyond it
    EXPECT_TRUE(at250.asleep());
    Focus(10.0f);  // to and fro over an edge: it stays as it is
    Focus(-10.0f);
    Focus(10.0f);
    EXPECT_EQ(at250.sleeps, 1);
    EXPECT_EQ(at250.wakes, 0);
    EXPECT_EQ(at0.sleeps, 0);

    engine.RunFrames(30);
    dormancy.Leave(&at500);  // leaving wakes it, caught up
    EXPECT_EQ(at500.wakes, 1);
    EXPECT_NEAR(at500.slept, 0.5, 1e-6);  // thirty frames of 1/60 s
    EXPECT_FALSE(at500.joined());
    dormancy.ClearFocus();
    EXPECT_EQ(dormancy.sleeping(), 0);
    EXPECT_EQ(at250.wakes, 1);
}

TEST_F(DormancyTest, OneThatCannotSleepIsAskedAgainWhenTheFocusMoves) {
    Probe p;
    p.sleepable = false;
    Focus(0.0f);
    dormancy.Join(&p, Vec3(1000.0f, 0.0f, 0.0f));
    EXPECT_FALSE(p.asleep());
    p.sleepable = true;
    Focus(1.0f);  // same cell: nothing asked
    EXPECT_FALSE(p.asleep());
    Focus(60.0f);
    EXPECT_TRUE(p.asleep());
    dormancy.WakeNow(&p);
    EXPECT_FALSE(p.asleep());
    EXPECT_EQ(p.wakes, 1);
}

TEST_F(DormancyTest, OneThatMovesTakesTheStateOfTheCellItEnters) {
    Probe p;
    Focus(0.0f);
    dormancy.Join(&p, Vec3(10.0f, 0.0f, 0.0f));
    dormancy.Move(&p, Vec3(40.0f, 0.0f, 0.0f));  // within its cell: nothing
    dormancy.Move(&p, Vec3(0.0f, 0.0f, 900.0f));
    EXPECT_TRUE(p.asleep());
    dormancy.Move(&p, Vec3(0.0f, 0.0f, 920.0f));  // the same far cell: nothing
    EXPECT_EQ(p.sleeps, 1);
    dormancy.Move(&p, Vec3(20.0f, 0.0f, 0.0f));  // carried back: woken, and it stays so
    EXPECT_FALSE(p.asleep());
    EXPECT_EQ(p.wakes, 1);
    Focus(60.0f);
    EXPECT_FALSE(p.asleep());
    EXPECT_EQ(dormancy.members(), 1);
    Probe loose;
    dormancy.Move(&loose, Vec3(0.0f, 0.0f, 900.0f));  // never joined: not taken in
    EXPECT_FALSE(loose.joined());
}

TEST(DormancyOption, OffTakesNoFocus) {
    EngineConfig config;
    config.options["dormancy"] = "0";
    Engine engine(config);
    Probe p;
    engine.dormancy().SetFocus(Vec3(0.0f), 100.0f);
    engine.dormancy().Join(&p, Vec3(5000.0f, 0.0f, 0.0f));
    EXPECT_FALSE(engine.dormancy().hasFocus());
    EXPECT_FALSE(p.asleep());
}

}  // namespace
}  // namespace zelvo::engine::test
