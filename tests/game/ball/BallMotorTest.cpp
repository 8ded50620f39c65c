// The ball motor through the frame loop: which push each situation gets, the direction test
// and its reversal impulses, the shoot request, the rest drags, the release of a frozen ball,
// the jump, the speed readout and a ball without a body.
#include <gtest/gtest.h>

#include <string>

#include "MotorRig.h"
#include "engine/core/ActionList.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace zelvo::game::test {

ZELVO_COMPONENT(MotorDriver, engine::Component) {}

namespace {

using engine::LogCapture;

constexpr Vec3 kRightward{1.0f, 0.0f, 0.0f};

enum class Ground { None, Plain, Booster, IgnoreRaycast };
enum class Flag { None, Forward, Reverse, Right, Left };

void SetFlags(Ball& ball, Flag f) {
    ball.ForwardMove = f == Flag::Forward;
    ball.ReverseMove = f == Flag::Reverse;
    ball.RightMove = f == Flag::Right;
    ball.LeftMove = f == Flag::Left;
}

Flag FlagsOf(const Ball& ball) {
    const int set = ball.ForwardMove + ball.ReverseMove + ball.RightMove + ball.LeftMove;
    if (set != 1) return Flag::None;
    if (ball.ForwardMove) return Flag::Forward;
    if (ball.ReverseMove) return Flag::Reverse;
    return ball.RightMove ? Flag::Right : Flag::Left;
}

void PrepareGround(MotorRig& rig, Ground g) {
    rig.SetGround(g != Ground::None, g == Ground::Booster ? "Booster" : "Untagged");
    rig.ground->layer = g == Ground::IgnoreRaycast ? engine::Layers::kIgnoreRaycast : 0;
}

// ---- The push each situation gets ---------------------------------------------------------

struct PushCase {
    const char* name;
    Ground ground;
    bool torque;
    bool pipes;
    float mass;
    Vec3 velocity;  // before the push
    float m;
    Vec2 axes;  // raw "Mouse X", "Mouse Y"
    Flag before;
    Vec3 dv;    // expected change of velocity
    float dwz;  // expected change of angular velocity about z
    Flag after;
};

class MotorPush : public ::testing::TestWithParam<PushCase> {};

// With m_MovePower 5, d = (1, 0, 0) and a 0.02 s step: a force F changes the velocity by
// F / mass * 0.02, an impulse J by J / mass, an acceleration A by A * 0.02; the torque
// (0, 0, -5) spins a solid sphere of mass 1 and radius 0.5 (inertia 0.1) by -1 rad/s.
// clang-format off
const PushCase kPushCases[] = {
    // name, ground, torque, pipes, mass, velocity, m, axes, flags before, dv, dw.z, flags after
    {"TorqueOnTheGround", Ground::Plain, true, false, 1, {}, 1, {}, Flag::None,
     {}, -1.0f, Flag::None},
    {"TorqueOnABoosterIsFiveTimes", Ground::Booster, true, false, 1, {}, 1, {}, Flag::None,
     {}, -5.0f, Flag::None},
    {"TorqueModeInTheAirPushesByForce", Ground::None, true, false, 1, {}, 1, {}, Flag::None,
     {0.01f, 0, 0}, 0, Flag::None},
    {"AirPushIsATenthWhateverTheMultiplier", Ground::None, false, false, 1, {}, 0.5f, {},
     Flag::None, {0.01f, 0, 0}, 0, Flag::None},
    {"GroundOnIgnoreRaycastIsAir", Ground::IgnoreRaycast, true, false, 1, {}, 1, {}, Flag::None,
     {0.01f, 0, 0}, 0, Flag::None},
    {"AirPushInAPipeIsTheGroundPush", Ground::None, false, true, 1, {}, 0.5f, {}, Flag::None,
     {0.05f, 0, 0}, 0, Flag::None},
    {"BoosterAccelerationIgnoresTheMultiplier", Ground::Booster, false, false, 1, {}, 0.2f, {},
     Flag::Left, {0.5f, 0, 0}, 0, Flag::Left},
    {"BoosterAccelerationIgnoresTheMass", Ground::Booster, false, false, 4, {}, 1, {},
     Flag::None, {0.5f, 0, 0}, 0, Flag::None},
    {"FastGroundPushIsPlainAndKeepsTheFlags", Ground::Plain, false, false, 2, {0, 0, 2}, 0.5f,
     {2, 0}, Flag::Left, {0.025f, 0, 0}, 0, Flag::Left},
    {"SlowGroundPushWithoutReversal", Ground::Plain, false, false, 1, {}, 0.5f, {2, 0},
     Flag::None, {0.05f, 0, 0}, 0, Flag::Right},
    {"RightAfterLeftIsOneImpulseOf15", Ground::Plain, false, false, 1, {}, 0.5f, {2, 0},
     Flag::Left, {15, 0, 0}, 0, Flag::Right},
    {"ReversalImpulseIgnoresMultiplierButNotMass", Ground::Plain, false, false, 2, {}, 0.1f,
     {2, 0}, Flag::Left, {7.5f, 0, 0}, 0, Flag::Right},
    {"LeftAfterRight", Ground::Plain, false, false, 1, {}, 0.5f, {-2, 1}, Flag::Right,
     {15, 0, 0}, 0, Flag::Left},
    {"ForwardAfterReverseIsAlongTheMoveVector", Ground::Plain, false, false, 1, {}, 0.5f,
     {0, 2}, Flag::Reverse, {3, 0, 0}, 0, Flag::Forward},
    {"ReverseAfterForward", Ground::Plain, false, false, 1, {}, 0.5f, {1, -2}, Flag::Forward,
     {3, 0, 0}, 0, Flag::Reverse},
    {"NoSwipeNoPushOnSlowGround", Ground::Plain, false, false, 1, {}, 0.5f, {}, Flag::Right,
     {}, 0, Flag::Right},
};
// clang-format on

TEST_P(MotorPush, ChoosesTheForceKind) {
    const PushCase& c = GetParam();
    MotorRig rig;
    PrepareGround(rig, c.ground);
    rig.ball->m_UseTorque = c.torque;
    rig.control->onPipes = c.pipes;
    rig.body->mass = c.mass;
    SetFlags(*rig.ball, c.before);
    rig.FingerDown();
    rig.body->SetVelocity(c.velocity);
    rig.MoveFinger(c.axes);

    const Vec3 dv = rig.Push(kRightward, c.m);

    EXPECT_NEAR(dv.x, c.dv.x, 1e-3f + 0.01f * std::abs(c.dv.x));
    EXPECT_NEAR(dv.z, c.dv.z, 1e-3f);
    EXPECT_NEAR(rig.AngularChange().z, c.dwz, 1e-3f + 0.02f * std::abs(c.dwz));
    EXPECT_EQ(FlagsOf(*rig.ball), c.after);
}

INSTANTIATE_TEST_SUITE_P(Ball, MotorPush, ::testing::ValuesIn(kPushCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Speed threshold and a second push -------------------------------------------------

struct ThresholdCase {
    float speed;
    float dvx;
};

class MotorThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(MotorThreshold, DirectionTestUpToBSVCheckOnly) {
    MotorRig rig;
    rig.ball->m_UseTorque = false;
    SetFlags(*rig.ball, Flag::Left);
    rig.FingerDown();
    rig.body->SetVelocity(Vec3(0.0f, 0.0f, GetParam().speed));
    rig.MoveFinger(Vec2(2.0f, 0.0f));
    EXPECT_NEAR(rig.Push(kRightward, 0.5f).x, GetParam().dvx, 1e-3f);
}

// Exactly at BSV_Check the direction test runs (right after left: impulse); above, plainly.
INSTANTIATE_TEST_SUITE_P(Ball, MotorThreshold,
                         ::testing::Values(ThresholdCase{1.5f, 15.0f},
                                           ThresholdCase{1.501f, 0.05f}));

TEST(BallMotor, ASecondPushTheSameWayIsAPlainForceAgain) {
    MotorRig rig;
    rig.ball->m_UseTorque = false;
    SetFlags(*rig.ball, Flag::Left);
    rig.FingerDown();
    rig.MoveFinger(Vec2(2.0f, 0.0f));
    ASSERT_NEAR(rig.Push(kRightward, 0.5f).x, 15.0f, 0.01f);
    // The impulse made the ball fast; slow it down again below BSV_Check.
    rig.body->SetVelocity(Vec3(0.0f));
    rig.MoveFinger(Vec2(2.0f, 0.0f));
    EXPECT_NEAR(rig.Push(kRightward, 0.5f).x, 0.05f, 1e-3f);
    EXPECT_EQ(FlagsOf(*rig.ball), Flag::Right);
}

// ---- The direction test ----------------------------------------------------------------

struct DirectionCase {
    Vec2 axes;
    Flag expected;  // None: no class, so no push and the flags stay
};

class MotorDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(MotorDirection, ClassifiesByTheDominantAxis) {
    MotorRig rig;
    rig.ball->m_UseTorque = false;
    const bool noClass = GetParam().expected == Flag::None;
    // A flag to see the "unchanged" of a no-class input, and one that no class here reverses.
    SetFlags(*rig.ball, noClass ? Flag::Right : Flag::None);
    rig.FingerDown();
    rig.MoveFinger(GetParam().axes);
    const Vec3 dv = rig.Push(kRightward, 0.5f);
    EXPECT_NEAR(rig.ball->x, GetParam().axes.x, 1e-6f);
    EXPECT_NEAR(rig.ball->y, GetParam().axes.y, 1e-6f);
    if (noClass) {
        EXPECT_EQ(FlagsOf(*rig.ball), Flag::Right);
        EXPECT_NEAR(dv.x, 0.0f, 1e-5f);
    } else {
        EXPECT_EQ(FlagsOf(*rig.ball), GetParam().expected);
        EXPECT_NEAR(dv.x, 0.05f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ties, MotorDirection,
                         ::testing::Values(DirectionCase{{2, 2}, Flag::Forward},
                                           DirectionCase{{-2, 2}, Flag::Left},
                                           DirectionCase{{2, -2}, Flag::Reverse},
                                           DirectionCase{{-2, -2}, Flag::Reverse}));
INSTANTIATE_TEST_SUITE_P(
    Quadrants, MotorDirection,
    ::testing::Values(DirectionCase{{1, 3}, Flag::Forward}, DirectionCase{{3, 1}, Flag::Right},
                      DirectionCase{{-1, 3}, Flag::Forward}, DirectionCase{{-3, 1}, Flag::Left},
                      DirectionCase{{3, -1}, Flag::Right}, DirectionCase{{1, -3}, Flag::Reverse},
                      DirectionCase{{-1, -3}, Flag::Reverse}, DirectionCase{{-3, -1}, Flag::Left}));
// The positive half-axes belong to forward and right; the origin and the two negative
// half-axes have no class and push nothing.
INSTANTIATE_TEST_SUITE_P(HalfAxes, MotorDirection,
                         ::testing::Values(DirectionCase{{0, 2}, Flag::Forward},
                                           DirectionCase{{2, 0}, Flag::Right},
                                           DirectionCase{{0, 0}, Flag::None},
                                           DirectionCase{{0, -2}, Flag::None},
                                           DirectionCase{{-2, 0}, Flag::None}));

// ---- The shoot request -----------------------------------------------------------------

struct ShootCase {
    float speed;
    float dvx;
};

class MotorShoot : public ::testing::TestWithParam<ShootCase> {};

TEST_P(MotorShoot, ImpulseBelowSixClearedEitherWay) {
    MotorRig rig;
    rig.ball->m_UseTorque = false;
    rig.ball->ShootBall = true;
    rig.body->SetVelocity(Vec3(0.0f, 0.0f, GetParam().speed));
    LogCapture log;
    const Vec3 dv = rig.Push(kRightward, 0.5f);
    // The plain push of a fast ball (0.05) plus, below 6 m/s, 3 * 1.15 along d.
    EXPECT_NEAR(dv.x, GetParam().dvx, 2e-3f);
    EXPECT_FALSE(rig.ball->ShootBall);
    EXPECT_EQ(log.Count("Shoot Ball Work (1.00, 0.00, 0.00)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ball, MotorShoot,
                         ::testing::Values(ShootCase{5.9f, 3.5f}, ShootCase{6.0f, 0.05f}));

// A shot request is one push: whichever way the next Move pushes, it spends the request, and
// only a plain ground push in force mode adds the shot impulse. (A request left set would
// make the ball control skip its ordinary push for the rest of the visit.)
TEST(BallMotor, ShootRequestIsSpentByTheNextPushInEveryMode) {
    struct Case {
        bool torque;
        bool ground;
        const char* tag;
        const char* what;
    };
    for (const Case c : {Case{true, true, "Untagged", "torque mode on the ground"},
                         Case{true, false, "Untagged", "torque mode in the air"},
                         Case{false, true, "Booster", "force mode on a booster"},
                         Case{false, false, "Untagged", "force mode in the air"}}) {
        SCOPED_TRACE(c.what);
        MotorRig rig;
        rig.ball->m_UseTorque = c.torque;
        rig.ball->ShootBall = true;
        rig.SetGround(c.ground, c.tag);
        LogCapture log;
        rig.Push(kRightward, 1.0f);
        EXPECT_FALSE(rig.ball->ShootBall);
        EXPECT_FALSE(log.Contains("Shoot Ball Work")) << "no shot impulse outside a ground push";
    }
}

// ---- Drags and the release of a frozen ball ---------------------------------------------

struct DragCase {
    float m;
    float speed;
    bool startMove;
    float drag;  // expected; the body starts with 0.3 / 0.2 and the form's are 0.4 / 0.7
    float angularDrag;
};

class MotorDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(MotorDrag, HeldStillOnlyWithoutInputAndAlmostStopped) {
    MotorRig rig;
    rig.body->drag = 0.3f;
    rig.body->angularDrag = 0.2f;
    rig.level->CurDrag = 0.4f;
    rig.level->CurAngDrag = 0.7f;
    rig.follow->startMove = GetParam().startMove;
    rig.body->SetVelocity(Vec3(0.0f, 0.0f, GetParam().speed));
    rig.Push(Vec3(0.0f), GetParam().m);
    EXPECT_FLOAT_EQ(rig.body->drag, GetParam().drag);
    EXPECT_FLOAT_EQ(rig.body->angularDrag, GetParam().angularDrag);
}

INSTANTIATE_TEST_SUITE_P(
    Ball, MotorDrag,
    ::testing::Values(DragCase{0, 0.05f, false, 6, 6}, DragCase{0, 0.05f, true, 6, 6},
                      DragCase{0, 0.1f, false, 0.3f, 0.2f}, DragCase{0, 0.1f, true, 0.4f, 0.7f},
                      DragCase{0.5f, 0, true, 0.4f, 0.7f}, DragCase{0.5f, 0, false, 0.3f, 0.2f}));

TEST(BallMotor, FrozenBallWaitsForTheFirstRealPush) {
    MotorRig rig;
    rig.body->SetIsKinematic(true);
    for (int i = 0; i < 5; ++i) rig.Push(kRightward, 0.0f);
    EXPECT_TRUE(rig.body->isKinematic());
    EXPECT_FALSE(rig.follow->startMove);

    rig.Push(kRightward, 0.5f);
    EXPECT_FALSE(rig.body->isKinematic());
    EXPECT_TRUE(rig.follow->startMove);
}

// ---- Jump, start kick, readout ---------------------------------------------------------

TEST(BallMotor, JumpOnlyOnTheGroundAndIndependentOfMovePower) {
    MotorRig rig;
    rig.ball->m_MovePower = 50.0f;
    rig.body->mass = 2.0f;
    rig.Step();  // the new mass takes effect in the next step
    // Through the operation a jump pad's delayed call names.
    ASSERT_TRUE(engine::ActionList::Call(rig.ballObject, "Ball", "Jump", 4.0f));
    rig.Step();
    EXPECT_NEAR(rig.body->velocity().y, 2.0f, 1e-3f);

    rig.body->SetVelocity(Vec3(0.0f));
    rig.SetGround(false);
    rig.ball->Jump(4.0f);
    rig.Step();
    EXPECT_NEAR(rig.body->velocity().y, 0.0f, 1e-5f);
}

TEST(BallMotor, StartForceKicksAlongTheGivenForward) {
    MotorRig rig;
    engine::GameObject* cam = rig.scene->CreateObject("Kick");
    cam->transform()->SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    rig.ball->StartForce(cam->transform());
    rig.Step();
    const Vec3 v = rig.body->velocity();
    EXPECT_NEAR(v.x, 10.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

TEST(BallMotor, SpeedReadoutShowsTheSpeedAtTheStartOfMove) {
    MotorRig rig;
    auto* text = rig.scene->CreateObject("Speed")->AddComponent<engine::Text>();
    rig.ball->BallSpeed = text;
    rig.body->SetVelocity(Vec3(0.0f, 0.0f, 1.5f));
    rig.Push(Vec3(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(rig.ball->BallSpeedvalue, 1.5f);
    EXPECT_EQ(text->text(), "1.5");
}

TEST(BallMotor, SetsTheBodysSpinAndSpeedLimitsAtStart) {
    MotorRig rig;
    EXPECT_EQ(rig.ball->m_Rigidbody.Get(), rig.body);
    EXPECT_FLOAT_EQ(rig.body->maxAngularVelocity, 25.0f);
    EXPECT_FLOAT_EQ(rig.body->maxLinearVelocity, 20.0f);
}

TEST(BallMotor, BallWithoutABodyReportsOnceAndSkips) {
    MotorRig rig;
    LogCapture log;
    engine::GameObject* lonely = rig.scene->CreateObject("Lonely");
    auto* motor = lonely->AddComponent<Ball>();
    auto* driver = lonely->AddComponent<MotorDriver>();
    driver->ball = motor;
    driver->remaining = 3;
    rig.Step(3);
    motor->Jump(1.0f);
    int reports = 0;
    for (const std::string& line : log.Lines()) {
        if (line.find("Ball on /Lonely") != std::string::npos &&
            line.find("m_Rigidbody") != std::string::npos)
            ++reports;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(driver->remaining, 0);
}

}  // namespace
}  // namespace zelvo::game::test
