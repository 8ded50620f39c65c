// The ball control through the frame loop on the fixture scene: the swipe-up start, axis
// clamping, the camera-relative move vector, the held-touch double drive and its shoot
// request, braking mode, rolling sounds, landing, the look-ahead point and heading marker,
// play start and kick, spawn and respawn, the respawned model, trails and pickup pools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BallWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

using engine::LogCapture;
using engine::PlayerPrefs;

// The heading in degrees around the vertical axis, 0 along +z and growing towards +x: a forward of
// (1, 0, 0) gives atan2(1, 0), which is 90. Results lie between -180 and 180, so headings near the
// half turn should not be compared directly.
float Yaw(const engine::Transform* t) {
    const Vec3 f = t->forward();
    return std::atan2(f.x, f.z) * engine::math::kRad2Deg;
}

// Compares the length of the difference, so the tolerance bounds all three axes together and not
// each one alone.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// ---- Swipe-up start ----------------------------------------------------------------------

struct SwipeCase {
    // At 0.1 per pixel, 3 pixels read as 0.3 and start play, while 2 pixels read as 0.2 and do
    // not.
    float pixels;  // upward finger movement at 0.1 per pixel
    bool starts;
};

// Carries only the parameter; each case builds its own world in the test body, so nothing is
// shared between cases.
class SwipeUpStart : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeUpStart, FiresThePlayButtonAndDrivesInTheSameStep) {
    // The argument is the axis value per pixel. Tests that leave it out get an axis of 1 for a
    // finger movement of 1.
    BallWorld w(0.1f);
    w.body->SetIsKinematic(true);  // as the level leaves the ball before play
    // The touch lands in one step and moves in the next, so the swipe is measured from a finger
    // that is already down.
    w.FingerDown();
    w.Step();
    w.MoveFinger(Vec2(0.0f, GetParam().pixels));
    w.Step();

    EXPECT_EQ(w.control->gameStart, GetParam().starts);
    EXPECT_EQ(w.follow->startMove, GetParam().starts);
    // The body must be released in the same step, since a kinematic body would ignore the first
    // push. A swipe that is too short leaves it held.
    EXPECT_EQ(w.body->isKinematic(), !GetParam().starts);
    // Driven at once: the torque push of Mouse Y = 0.3 along the camera's forward.
    if (GetParam().starts) {
        // Rolling towards +z is a turn about +x, so a positive x spin shows that the torque points
        // forward.
        EXPECT_GT(w.body->angularVelocity().x, 0.1f);
        EXPECT_NEAR(w.control->x, 0.0f, 1e-6f);
        EXPECT_NEAR(w.control->z, 0.3f, 1e-5f);
    } else {
        EXPECT_EQ(w.body->angularVelocity(), Vec3(0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Ball, SwipeUpStart,
                         ::testing::Values(SwipeCase{3.0f, true}, SwipeCase{2.0f, false}));

TEST(BallControl, BeforePlayAStationaryFingerDrivesNothing) {
    BallWorld w;
    w.FingerDown();
    // Several steps, so that a held push, which works from the previous step's values, would also
    // have had its chance to act.
    w.Step(3);
    EXPECT_FALSE(w.control->gameStart);
    EXPECT_EQ(w.control->move, Vec3(0.0f));
    EXPECT_EQ(w.body->velocity(), Vec3(0.0f));
}

// ---- Axes and move vector ----------------------------------------------------------------

TEST(BallControl, AxesAreClampedAndTheMultiplierIsAtMostOne) {
    // At 0.1 per pixel the finger movement of (50, -70) reads as 5 and -7, both beyond the limit
    // of 3.5.
    BallWorld w(0.1f);
    w.RemoveGround();
    w.control->gameStart = true;
    w.control->onPipes = true;   // in the air the pipe push is d * P * multiplier
    w.follow->startMove = true;  // the form's drags (0) apply while pushing
    w.FingerDown();
    w.Step();
    w.MoveFinger(Vec2(50.0f, -70.0f));  // "Mouse X" 5, "Mouse Y" -7
    // Taken after the touch has landed, so the difference covers one step. The held push adds
    // nothing in it, because the move vector it reuses is still zero.
    const Vec3 before = w.body->velocity();
    w.Step();

    EXPECT_FLOAT_EQ(w.control->h, 3.5f);
    EXPECT_FLOAT_EQ(w.control->v, -3.5f);
    // The x and z fields hold magnitudes: v is -3.5 here while z is 3.5.
    EXPECT_FLOAT_EQ(w.control->x, 3.5f);
    EXPECT_FLOAT_EQ(w.control->z, 3.5f);
    // The clamped pair (3.5, -3.5) normalised has 0.7071 in each component, so a diagonal swipe
    // drives no harder than a straight one.
    const float s = std::sqrt(0.5f);
    ExpectNear(w.control->move, Vec3(s, 0.0f, -s));
    // 5 N for 0.02 s on 1 kg: a multiplier of 1, not 3.5.
    ExpectNear(w.body->velocity() - before, Vec3(s, 0.0f, -s) * 0.1f, 1e-3f);
}

struct MoveCase {
    // Euler angles in degrees; the middle one turns the camera around the vertical axis.
    Vec3 cameraEuler;
    Vec2 axes;
    // The expected direction, of length 1 whatever the size of the swipe: axes of (0, 2) still
    // give (0, 0, 1).
    Vec3 move;
};

class MoveVector : public ::testing::TestWithParam<MoveCase> {};

// A camera turned by 90 degrees looks along +x, so a swipe up must drive towards (1, 0, 0) and a
// swipe right towards (0, 0, -1).
TEST_P(MoveVector, IsRelativeToTheCameraOnTheGroundPlane) {
    BallWorld w;
    w.camera->SetEulerAngles(GetParam().cameraEuler);
    w.control->gameStart = true;
    w.FingerDown();
    w.Step();
    w.MoveFinger(GetParam().axes);
    w.Step();
    ExpectNear(w.control->move, GetParam().move);
    // Checked on its own because the 60 degree case would otherwise pass part of its downward tilt
    // into the push.
    EXPECT_NEAR(w.control->camForward.y, 0.0f, 1e-6f);
}

const float kHalf = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(
    Ball, MoveVector,
    ::testing::Values(MoveCase{{0, 0, 0}, {0, 1}, {0, 0, 1}},
                      MoveCase{{0, 90, 0}, {0, 1}, {1, 0, 0}},
                      MoveCase{{0, 90, 0}, {1, 0}, {0, 0, -1}},
                      MoveCase{{60, 0, 0}, {0, 2}, {0, 0, 1}},  // looking down: flattened
                      MoveCase{{0, 0, 0}, {2, 2}, {kHalf, 0, kHalf}}));

// Covers the fallback for a scene with no tagged camera, both for steering and for the play start.
TEST(BallControl, WithoutAMainCameraWarnsAndUsesTheWorldAxes) {
    BallWorld w;
    LogCapture log;
    // The camera object stays in the scene; losing the tag alone is enough for the set-up not to
    // find it.
    w.Find("/Main Camera")->tag = "Untagged";
    // Without switching off and on, the control would keep the camera it found when the world was
    // built.
    w.control->SetEnabled(false);
    w.control->SetEnabled(true);  // set-up runs again on enable
    EXPECT_EQ(log.Count("Warning: no main camera found. Ball needs a Camera tagged "
                        "\"MainCamera\", for camera-relative controls."),
              1);
    EXPECT_FALSE(w.control->cam);

    w.camera->SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // ignored now
    w.control->gameStart = true;
    w.FingerDown();
    w.Step();
    w.MoveFinger(Vec2(0.0f, 1.0f));
    w.Step();
    // With the camera still in use this swipe would have given (1, 0, 0), so +z proves that the
    // world axes apply.
    ExpectNear(w.control->move, Vec3(0.0f, 0.0f, 1.0f));

    // Play start without a camera: no kick to give, and nothing breaks.
    w.FingerUp();
    w.Step();
    // Clears the speed from the swipe, so any speed found later could only come from a kick.
    w.body->SetVelocity(Vec3(0.0f));
    w.control->PlayButton();
    // 10 steps of 0.02 s are 0.2 s, past the tenth of a second after which the kick would come.
    w.Step(10);
    EXPECT_NEAR(glm::length(w.body->velocity()), 0.0f, 1e-4f);
}

// ---- The held touch ----------------------------------------------------------------------

TEST(BallControl, HeldTouchDrivesTwiceFirstWithLastStepsValues) {
    BallWorld w;
    w.RemoveGround();
    w.control->gameStart = true;
    w.control->onPipes = true;  // air push = d * 5 * multiplier: 0.1 m/s per push
    w.follow->startMove = true;
    w.body->SetVelocity(Vec3(0.0f, 1.0f, 0.0f));  // moving, so no rest drag
    w.FingerDown();
    w.Step();

    std::vector<float> dvz;
    // Runs one step and records the forward speed gained in it, so earlier pushes do not blur the
    // later readings.
    auto step = [&](bool moveFinger) {
        if (moveFinger) w.MoveFinger(Vec2(0.0f, 1.0f));
        const float before = w.body->velocity().z;
        w.Step();
        dvz.push_back(w.body->velocity().z - before);
    };
    step(true);   // held push with last step's zero vector, then this step's push
    step(true);   // both pushes forward
    step(false);  // finger still: only the held push, with last step's vector and multiplier
    // Lifting the finger must end the held push even though the last step's vector and multiplier
    // are still stored.
    w.FingerUp();
    step(false);  // released: nothing

    ASSERT_EQ(dvz.size(), 4u);
    EXPECT_NEAR(dvz[0], 0.1f, 1e-3f);
    EXPECT_NEAR(dvz[1], 0.2f, 1e-3f);
    EXPECT_NEAR(dvz[2], 0.1f, 1e-3f);
    EXPECT_NEAR(dvz[3], 0.0f, 1e-4f);
    EXPECT_EQ(w.control->FrameCounter, 0.0f);
}

TEST(BallControl, HeldTouchIsGatedByFrameCounterOnce) {
    BallWorld w;
    w.RemoveGround();
    w.control->gameStart = true;
    w.control->onPipes = true;
    w.follow->startMove = true;
    // Sets the control up as if the previous step had driven forward, so a held push that was not
    // gated would show as forward speed.
    w.control->move = Vec3(0.0f, 0.0f, 1.0f);
    w.control->v = 1.0f;
    // One step of 0.02 s taken from 0.03 would leave 0.01, so the exact zero checked below shows
    // that the counter does not simply run down by the step time.
    w.control->FrameCounter = 0.03f;
    w.body->SetVelocity(Vec3(0.0f, 1.0f, 0.0f));
    w.FingerDown();
    w.Step();  // gated: no push; the counter drops to 0
    EXPECT_NEAR(w.body->velocity().z, 0.0f, 1e-5f);
    EXPECT_EQ(w.control->FrameCounter, 0.0f);
}

struct ShootCase {
    // The vertical axis as the step before left it; forward is positive.
    float previousV;
    // The sideways magnitude from the step before, never negative, so only positive cases are
    // needed.
    float previousX;
    bool shoots;
};

class HeldTouchShoot : public ::testing::TestWithParam<ShootCase> {};

// The held push looks at the previous step's axes before the new ones are read, which is why the
// test writes those fields by hand and needs no swipe.
TEST_P(HeldTouchShoot, RequestsAShotAfterAStrongSwipe) {
    BallWorld w;
    w.ball->m_UseTorque = false;  // a ground push in force mode takes the shot
    w.control->gameStart = true;
    w.control->v = GetParam().previousV;
    w.control->x = GetParam().previousX;
    LogCapture log;
    w.FingerDown();
    w.Step();
    // The request is made and spent within one step, so the log line is the only trace of it left
    // afterwards.
    EXPECT_EQ(log.Contains("Shoot Ball Work"), GetParam().shoots);
    EXPECT_FALSE(w.ball->ShootBall) << "the held push spent the request";
}

// Each limit is tried at its value and 0.1 short of it. The limits differ: 2.5 is enough forward,
// while backward and sideways need 3.
INSTANTIATE_TEST_SUITE_P(Ball, HeldTouchShoot,
                         ::testing::Values(ShootCase{2.5f, 0, true}, ShootCase{2.4f, 0, false},
                                           ShootCase{-3.0f, 0, true}, ShootCase{-2.9f, 0, false},
                                           ShootCase{0, 3.0f, true}, ShootCase{0, 2.9f, false}));

TEST(BallControl, AShotRequestSkipsTheRegularPushOnlyUntilTheHeldPushSpendsIt) {
    BallWorld w;
    w.RemoveGround();
    w.control->gameStart = true;
    w.control->onPipes = true;
    w.follow->startMove = true;
    // Raised by hand, as a strong swipe in the step before would have done.
    w.ball->ShootBall = true;
    w.body->SetVelocity(Vec3(0.0f, 1.0f, 0.0f));
    w.FingerDown();
    w.Step();  // the held push spends the request, in the air too
    EXPECT_FALSE(w.ball->ShootBall);
    w.MoveFinger(Vec2(0.0f, 1.0f));
    w.Step();  // so the swipe forward drives at once
    // One push of 0.1 m/s, the regular one, since the held push still had a zero vector. Had the
    // request stayed pending, the regular push would have been skipped and the speed would be 0.
    EXPECT_NEAR(w.body->velocity().z, 0.1f, 1e-3f);
}

// ---- Braking mode ------------------------------------------------------------------------

TEST(BallControl, BrakingModeIgnoresInputAndRunsTheSpinDown) {
    BallWorld w;
    w.control->gameStart = true;
    w.control->StopInput = true;
    // A leftover from earlier steering, which braking must reset to zero and not merely stop
    // updating.
    w.control->h = 2.0f;
    // Starts below the 0.8 that is taken off, so the first step already brings it to -0.3 and the
    // second shows that it is not lowered again.
    w.body->maxAngularVelocity = 0.5f;
    // Placed far from the ball, so finding it back at the ball shows that the marker keeps
    // following during braking.
    w.pivot->SetPosition(Vec3(5.0f, 5.0f, 5.0f));
    w.FingerDown();
    w.Step();
    w.MoveFinger(Vec2(0.0f, 3.0f));
    w.Step();
    EXPECT_EQ(w.control->h, 0.0f);
    EXPECT_EQ(w.control->v, 0.0f);
    EXPECT_FLOAT_EQ(w.body->drag, 1.0f);
    EXPECT_FLOAT_EQ(w.body->angularDrag, 1.0f);
    EXPECT_NEAR(w.body->maxAngularVelocity, 0.5f - 0.8f, 1e-5f);  // lowered once, then held
    ExpectNear(w.pivot->position(), w.ballObject->transform()->position());
    EXPECT_EQ(w.body->angularVelocity(), Vec3(0.0f));
}

// ---- Rolling sounds ----------------------------------------------------------------------

struct SoundCase {
    // Becomes part of the test's name, so it must be unique in the table and use letters and
    // digits only.
    const char* name;
    Vec3 velocity;
    // Scales the speed in the sound rules: a ball at 0.15 m/s with a factor of 100 keeps rolling
    // audibly, while one at 5 m/s with a factor of 1 falls silent.
    float rotationSpeed;
    bool airborne;  // `jump` as the previous step left it
    bool pipes;
    // Whether the source is already playing matters, because a source that is only started in this
    // step keeps its old pitch and volume.
    bool rollingBefore;
    bool pipeBefore;
    bool rollingAfter;
    float rollingPitch;
    float rollingVolume;
    bool pipeAfter;
    float pipePitch;
    float pipeVolume;
};

class RollingSounds : public ::testing::TestWithParam<SoundCase> {};

// The larger of the x and z speeds picks the tuning, and equal speeds count as z. Along x the
// pitch climbs with speed: 8 m/s gives 1.8, where the same speed along z gives 1.0.
TEST_P(RollingSounds, FollowTheDominantSpeedComponent) {
    const SoundCase& c = GetParam();
    BallWorld w;
    w.control->gameStart = true;
    w.control->rotationSpeed = c.rotationSpeed;
    w.control->onPipes = c.pipes;
    // Raised so that the body's own speed limit cannot cut the faster cases, which go up to 40
    // m/s.
    w.body->maxLinearVelocity = 100.0f;
    engine::AudioSource* rolling = w.Source("RollingSound");
    engine::AudioSource* pipe = w.Source("PipeSound");
    if (c.rollingBefore) rolling->Play();
    if (c.pipeBefore) pipe->Play();
    // Written just before the step because the sounds read the ground state of the previous step;
    // the ground check of this step comes too late for them.
    w.control->jump = c.airborne;
    w.body->SetVelocity(c.velocity);
    w.Step();

    EXPECT_EQ(rolling->isPlaying(), c.rollingAfter);
    EXPECT_NEAR(rolling->pitch, c.rollingPitch, 1e-5f);
    EXPECT_NEAR(rolling->volume, c.rollingVolume, 1e-5f);
    EXPECT_EQ(pipe->isPlaying(), c.pipeAfter);
    EXPECT_NEAR(pipe->pitch, c.pipePitch, 1e-5f);
    // For travel along z in a pipe the volume is the speed divided by 80, at most 0.3: 12 m/s
    // gives 0.15, and 40 m/s would give 0.5 but is held at 0.3.
    EXPECT_NEAR(pipe->volume, c.pipeVolume, 1e-5f);
}

// Sources start at pitch 1 and volume 1.
// clang-format off
const SoundCase kSoundCases[] = {
    // name, velocity, rotationSpeed, airborne, pipes, rolling before, pipe before,
    // rolling after, its pitch, its volume, pipe after, its pitch, its volume
    {"XFast", {12, 0, 3}, 1, false, false, true, false, true, 2.0f, 0.2f, false, 1, 1},
    {"ZFast", {3, 0, 12}, 1, false, false, true, false, true, 1.2f, 0.2f, false, 1, 1},
    {"XSlowRaisesPitch", {8, 0, 2}, 1, false, false, true, false, true, 1.8f, 0.2f, false, 1, 1},
    {"ZSlow", {2, 0, 8}, 1, false, false, true, false, true, 1.0f, 0.2f, false, 1, 1},
    {"TieGoesToZ", {6, 0, 6}, 1, false, false, true, false, true, 1.0f, 0.2f, false, 1, 1},
    {"SlowBallLargeFactor", {0, 0, 0.15f}, 100, false, false, true, false, true, 1.0f, 0.15f,
     false, 1, 1},
    {"StartsWithoutRetuning", {12, 0, 0}, 1, false, false, false, false, true, 1, 1, false, 1, 1},
    {"TooSlowStops", {0, 0, 5}, 1, false, false, true, false, false, 1, 1, false, 1, 1},
    {"AirborneStops", {12, 0, 0}, 1, true, false, true, false, false, 1, 1, false, 1, 1},
    {"PipeXFast", {12, 0, 0}, 1, true, true, false, true, false, 1, 1, true, 2.0f, 0.2f},
    {"PipeZFast", {0, 0, 12}, 1, true, true, false, true, false, 1, 1, true, 1.2f, 0.15f},
    {"PipeXSlow", {4, 0, 0}, 1, true, true, false, true, false, 1, 1, true, 1.4f, 0.1f},
    {"PipeZSlow", {0, 0, 8}, 1, true, true, false, true, false, 1, 1, true, 1.0f, 0.1f},
    {"PipeZVolumeCapped", {0, 0, 40}, 1, true, true, false, true, false, 1, 1, true, 1.2f, 0.3f},
    {"PipeStarts", {0, 0, 12}, 1, true, true, false, false, false, 1, 1, true, 1, 1},
    {"SlowInAPipeOnTheGround", {0, 0, 3}, 1, false, true, false, true, false, 1, 1, true, 1.0f,
     3.0f / 80.0f},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Ball, RollingSounds, ::testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Landing -----------------------------------------------------------------------------

TEST(BallControl, LandingPlaysTheEffectOncePerLanding) {
    BallWorld w;
    w.control->gameStart = true;
    auto* effect = w.Find("/GroundHitEffect")->GetComponent<engine::ParticleSystem>();
    // The effect must start hidden, or the later check that it is active would prove nothing about
    // the landing.
    ASSERT_FALSE(effect->gameObject()->activeSelf());
    LogCapture log;
    // The ball is already resting on the ground, so claiming it was in the air makes the next step
    // see a landing without a real fall.
    w.control->jump = true;  // off the ground in the last step
    w.Step();
    EXPECT_EQ(log.Count("Ground Hit"), 1);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_TRUE(effect->isPlaying());
    ExpectNear(effect->transform()->position(), Vec3(0.0f, 0.2f, 0.0f), 1e-3f);
    EXPECT_TRUE(w.Source("HitSound")->isPlaying());
    // Clearing the flag is what keeps the steps that follow from counting as further landings.
    EXPECT_FALSE(w.control->jump);
    w.Step(3);
    EXPECT_EQ(log.Count("Ground Hit"), 1);
}

TEST(BallControl, GroundOutsideGroundLayersCountsAsAir) {
    BallWorld w;
    w.control->gameStart = true;
    // A mask with only the default layer's bit set, which leaves out the layer of the fixture's
    // ground although the ball still rests on it.
    w.control->groundLayers = engine::LayerMask{1 << engine::Layers::kDefault};
    engine::AudioSource* rolling = w.Source("RollingSound");
    rolling->Play();
    LogCapture log;
    // The speed is set again before each step, so that a sound that stops does so because of the
    // ground state and not because the ball slowed down.
    w.body->SetVelocity(Vec3(12.0f, 0.0f, 0.0f));
    w.Step();
    // The first step only records that the ball is in the air; the rolling sound reacts to it one
    // step later.
    EXPECT_TRUE(w.control->jump);
    EXPECT_TRUE(rolling->isPlaying());  // this step still used last step's ground state
    w.body->SetVelocity(Vec3(12.0f, 0.0f, 0.0f));
    w.Step();
    EXPECT_FALSE(rolling->isPlaying());
    EXPECT_EQ(log.Count("Ground Hit"), 0);
    EXPECT_FALSE(w.Find("/GroundHitEffect")->activeSelf());
}

TEST(BallControl, AFallThroughATriggerPlaysNoLanding) {
    // Checkpoints, the drop boundary and the finish are trigger volumes: falling into one
    // is no landing, whatever layer it is on.
    for (const char* layer : {"Ground", "Ignore Raycast", "Boundary"}) {
        SCOPED_TRACE(layer);
        // A new world for each layer, so the flag, the sounds and the effect start clean every
        // time.
        BallWorld w;
        w.control->gameStart = true;
        // Every layer counts as ground here, so the volume can only be passed over for being a
        // trigger.
        w.control->groundLayers = engine::LayerMask::Everything();
        w.RemoveGround();
        GameObject* volume = w.engine.activeScene()->CreateObject("Volume");
        volume->layer = engine::Layers::NameToLayer(layer);
        // Its top 0.5 m under the ball's centre, inside the landing ray's reach.
        volume->transform()->SetPosition(w.ballObject->transform()->position() -
                                         Vec3(0.0f, 0.8f, 0.0f));
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Half of the 0.6 m height above a centre 0.8 m down puts the top 0.5 m below the ball's
        // centre.
        box->size = Vec3(6.0f, 0.6f, 6.0f);
        LogCapture log;
        // With the ball marked as airborne, any ground found in the next steps would be taken as a
        // landing.
        w.control->jump = true;
        w.Step(3);
        EXPECT_EQ(log.Count("Ground Hit"), 0);
        EXPECT_TRUE(w.control->jump) << "a trigger is not ground";
        EXPECT_FALSE(w.Source("HitSound")->isPlaying());
        EXPECT_FALSE(w.Find("/GroundHitEffect")->activeSelf());
    }
}

// ---- Look-ahead point and heading marker ---------------------------------------------------

TEST(BallControl, StandingBallKeepsTheLookAheadAndTurnsTheMarkerTowardsIt) {
    BallWorld w;
    w.control->gameStart = true;
    // Held in place so that physics cannot move the ball; a ball that moved would push the
    // look-ahead point somewhere else.
    w.body->SetIsKinematic(true);
    // Records the ball's present place as the previous one, so the next step sees no travel. The
    // look-ahead point is placed afterwards so that this call cannot overwrite it.
    w.control->RefPosSetting(false);
    w.lookAhead->SetPosition(Vec3(10.0f, 1.0f, 0.0f));  // due right of the ball
    const Vec3 previous = w.control->previousPos;
    w.Step();
    // A fifth of the 90 degrees to the target is 18. The second step turns a fifth of the
    // remaining 72, which is 14.4, and ends at 32.4.
    EXPECT_NEAR(Yaw(w.pivot), 18.0f, 0.05f);  // a fifth of the way per 0.02 s step
    w.Step();
    EXPECT_NEAR(Yaw(w.pivot), 32.4f, 0.05f);
    ExpectNear(w.lookAhead->position(), Vec3(10.0f, 1.0f, 0.0f));
    EXPECT_EQ(w.control->previousPos, previous);
}

TEST(BallControl, MovingBallPutsTheLookAheadTenMetresAlongItsTravel) {
    BallWorld w;
    w.control->gameStart = true;
    w.body->SetIsKinematic(true);
    w.control->RefPosSetting(false);
    // Half a metre along +x since the reference was taken; this difference is the travel from
    // which the step works out its direction.
    w.ballObject->transform()->SetPosition(Vec3(0.5f, 1.0f, 0.0f));
    w.Step();
    // This is where the ball was before the move, not where it is now.
    ExpectNear(w.control->pos, Vec3(0.0f, 1.0f, 0.0f));
    ExpectNear(w.control->dir, Vec3(1.0f, 0.0f, 0.0f));
    // The ten metres are counted from the previous place: 0 + 10 gives 10, where counting from the
    // ball's new place would give 10.5.
    ExpectNear(w.lookAhead->position(), Vec3(10.0f, 1.0f, 0.0f));
    ExpectNear(w.control->cameraTarget, Vec3(10.0f, 1.0f, 0.0f));
    // The reference moves up to the ball, so the next step measures only its own travel.
    ExpectNear(w.control->previousPos, Vec3(0.5f, 1.0f, 0.0f));
    ExpectNear(w.pivot->position(), Vec3(0.5f, 1.0f, 0.0f));
}

// ---- Play start ----------------------------------------------------------------------------

TEST(BallControl, PlayButtonStartsTheCameraAndKicksAfterATenthOfASecond) {
    BallWorld w;
    w.body->SetIsKinematic(true);
    // Turned away from the default heading, so a kick along the world's +z axis would fail the
    // check.
    w.camera->SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    w.control->PlayButton();
    EXPECT_TRUE(w.control->gameStart);
    EXPECT_TRUE(w.follow->startMove);
    EXPECT_FALSE(w.body->isKinematic());
    // Pressing play also sets the camera's play framing, which the later camera snap after a spawn
    // uses too: 6 back and 3 up.
    EXPECT_FLOAT_EQ(w.follow->distance, 6.0f);
    EXPECT_FLOAT_EQ(w.follow->height, 3.0f);
    EXPECT_FLOAT_EQ(w.follow->reachDamping, 5.0f);
    EXPECT_FLOAT_EQ(w.follow->heightDamping, 2.0f);

    // Four steps are 0.08 s, still before the kick; the three that follow bring the time to 0.14
    // s, just after it.
    w.Step(4);
    EXPECT_NEAR(glm::length(w.body->velocity()), 0.0f, 1e-4f);
    w.Step(3);
    ExpectNear(w.body->velocity(), Vec3(10.0f, 0.0f, 0.0f), 1e-2f);  // along the camera
}

// ---- Spawn and respawn -----------------------------------------------------------------

struct PlaceCase {
    bool respawn;
    // Applied evenly on all axes, and set before the ball is placed because a respawn reads it.
    float scale;
    float raise;
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, SpawnRaisesByHalfAMetreRespawnByHalfTheScale) {
    BallWorld w;
    engine::Transform* ballT = w.ballObject->transform();
    ballT->SetLocalScale(Vec3(GetParam().scale));
    engine::Transform* point = w.engine.activeScene()->CreateObject("Point")->transform();
    point->SetPosition(Vec3(3.0f, 2.0f, 5.0f));
    point->SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    if (GetParam().respawn) {
        w.control->ReSpawnPlayer(point);
    } else {
        w.control->SpawnPlayer(point);
    }
    const Vec3 placed(3.0f, 2.0f + GetParam().raise, 5.0f);
    ExpectNear(ballT->position(), placed);
    EXPECT_NEAR(Yaw(ballT), 90.0f, 1e-3f);
    ExpectNear(w.pivot->localPosition(), placed);
    // The spawn's reference reset turns the marker with the ball as well.
    EXPECT_NEAR(Yaw(w.pivot), 90.0f, 1e-3f);
    // One physics step follows because a body that still held its old place would pull the ball
    // back there.
    w.Step();
    ExpectNear(ballT->position(), placed, 1e-3f);  // the body took the new place
}

INSTANTIATE_TEST_SUITE_P(Ball, Placement,
                         ::testing::Values(PlaceCase{false, 0.7f, 0.5f},
                                           PlaceCase{false, 2.0f, 0.5f},
                                           PlaceCase{true, 0.7f, 0.35f},
                                           PlaceCase{true, 2.0f, 1.0f}));

TEST(BallControl, SpawnWakesTheBallSetsTheLookAheadAndSnapsTheCameraLater) {
    BallWorld w;
    engine::Transform* point = w.engine.activeScene()->CreateObject("Spawn")->transform();
    point->SetPosition(Vec3(3.0f, 2.0f, 5.0f));
    point->SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    // Hidden on purpose, so that the spawn itself has to switch the ball on.
    w.ballObject->SetActive(false);
    w.control->SpawnPlayer(point);
    EXPECT_TRUE(w.ballObject->activeSelf());
    const Vec3 ballPos(3.0f, 2.5f, 5.0f);
    // The point is turned by 90 degrees, so ahead of it is +x, and the look-ahead lies 10 m that
    // way at the raised height of 2.5 m.
    ExpectNear(w.lookAhead->position(), ballPos + Vec3(10.0f, 0.0f, 0.0f));
    ExpectNear(w.control->cameraTarget, ballPos + Vec3(10.0f, 0.0f, 0.0f));
    ExpectNear(w.control->previousPos, ballPos);

    const Vec3 cameraBefore = w.camera->position();
    w.Step(20);  // 0.4 s
    // Compared exactly, since the camera must not have moved at all after 0.4 s. It has snapped by
    // 0.6 s, so the delay lies between the two.
    EXPECT_EQ(w.camera->position(), cameraBefore);
    w.Step(10);
    // CameraOnBack behind the marker (facing +x like the spawn point), play framing: 6 back,
    // 3 up.
    ExpectNear(w.camera->position(), ballPos + Vec3(-6.0f, 3.0f, 0.0f), 1e-3f);
}

// ---- The model after a respawn -----------------------------------------------------------

struct ModelCase {
    // Cast to the ball form in the test, so a number that is not a form can be tried as well.
    int ballType;
    int selected;
    std::vector<bool> shown;  // Ball0, Ball1, Ball2, Paper, Metal
};

class RespawnModel : public ::testing::TestWithParam<ModelCase> {};

// Form 0 shows the selected ball, form 1 the metal model and form 2 the paper one. For an unknown
// form the selectable balls are hidden, but the paper and metal models stay as they were.
TEST_P(RespawnModel, ShowsTheModelOfTheBallForm) {
    BallWorld w;
    const std::vector<std::string> models = {"Ball0", "Ball1", "Ball2", "Paper", "Metal"};
    // All models start visible, so each one expected to be hidden has to be switched off by the
    // respawn.
    for (const std::string& m : models) w.Find("/Ball/Models/" + m)->SetActive(true);
    PlayerPrefs::SetInt(PrefKeys::kSelectedBallIndex, GetParam().selected);
    w.level->BallType = static_cast<SwitchBallType>(GetParam().ballType);
    LogCapture log;
    // The cast gives the null pointer its type. No respawn point is needed to choose the model.
    w.control->ReSpawnEvent(static_cast<engine::Transform*>(nullptr));
    for (std::size_t i = 0; i < models.size(); ++i)
        EXPECT_EQ(w.Find("/Ball/Models/" + models[i])->activeSelf(), GetParam().shown[i])
            << models[i];
    EXPECT_FALSE(w.Find("/BallIcon")->activeSelf());
    // An index of 5 into three balls must be reported once and show no ball at all, not read past
    // the end of the list.
    const bool outOfRange = GetParam().ballType == 0 && GetParam().selected > 2;
    EXPECT_EQ(log.Count("LevelManager on /LevelManager: playerBalls has 3 entries, index 5 used"),
              outOfRange ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ball, RespawnModel,
    ::testing::Values(ModelCase{0, 1, {false, true, false, false, false}},
                      ModelCase{1, 1, {false, false, false, false, true}},
                      ModelCase{2, 1, {false, false, false, true, false}},
                      ModelCase{5, 1, {false, false, false, true, true}},  // not a form
                      ModelCase{0, 5, {false, false, false, false, false}}));

// ---- Trails and pickup animations --------------------------------------------------------

struct TrailCase {
    // The stored choice counts from 1 and 0 means no trail, so option 3 shows entry 2 and option 4
    // asks for entry 3, which does not exist.
    int option;
    int shownEntry;  // -1: none
    bool error;
};

class Trails : public ::testing::TestWithParam<TrailCase> {};

TEST_P(Trails, ShowTheSelectedTrailOnly) {
    BallWorld w;
    PlayerPrefs::SetInt(PrefKeys::kParticles, GetParam().option);
    // An old trail is left visible, so the update must hide it as well as show the new one.
    w.Find("/Ball/Trails/Trail1")->SetActive(true);
    LogCapture log;
    w.control->UpdateParticles();
    for (int i = 0; i < 3; ++i) {
        const std::string path = "/Ball/Trails/Trail" + std::to_string(i + 1);
        EXPECT_EQ(w.Find(path)->activeSelf(), i == GetParam().shownEntry) << path;
    }
    EXPECT_EQ(log.Count("BallUserControl on /Ball: particlesPrefabs has 3 entries, index 3 used"),
              GetParam().error ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ball, Trails,
                         ::testing::Values(TrailCase{0, -1, false}, TrailCase{1, 0, false},
                                           TrailCase{3, 2, false}, TrailCase{4, -1, true}));

TEST(BallControl, EnableShowsTheStoredTrailAndReadsTheSelectedBall) {
    BallWorld w;
    PlayerPrefs::SetInt(PrefKeys::kParticles, 2);
    PlayerPrefs::SetInt(PrefKeys::kSelectedball, 4);
    // The stored values were changed after the world was built, so the control has to be enabled
    // again to read them.
    w.control->SetEnabled(false);
    w.control->SetEnabled(true);
    EXPECT_TRUE(w.Find("/Ball/Trails/Trail2")->activeSelf());
    EXPECT_EQ(w.control->ballIndex, 4);
    PlayerPrefs::SetInt(PrefKeys::kSelectedball, 1);
    // Rereads the selection without another enable. This key feeds ballIndex and is separate from
    // the one that picks the model on a respawn.
    w.control->UpdateBall();
    EXPECT_EQ(w.control->ballIndex, 1);
}

TEST(BallControl, PickupsShareOneRoundRobinIndex) {
    BallWorld w;
    // Gives the digits of the active objects in order: "1" for the second alone, "02" for the
    // first and third, and an empty text for none.
    auto active = [&](const std::string& prefix) {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            if (w.Find("/Pickups/" + prefix + std::to_string(i))->activeSelf())
                out += std::to_string(i);
        }
        return out;
    };
    // Run before each pickup, so that the objects found active belong to that pickup alone.
    auto hideAll = [&] {
        for (int i = 0; i < 3; ++i) {
            w.Find("/Pickups/CoinAnim" + std::to_string(i))->SetActive(false);
            w.Find("/Pickups/CoinText" + std::to_string(i))->SetActive(false);
        }
    };
    std::string coins;
    // One pickup more than the pool holds, so the index has to wrap: 0, 1, 2 and then 0 again.
    for (int pickup = 0; pickup < 4; ++pickup) {
        hideAll();
        w.control->PlayCoinAnim();
        EXPECT_EQ(active("CoinAnim"), active("CoinText"));
        coins += active("CoinAnim");
    }
    EXPECT_EQ(coins, "0120");

    hideAll();
    w.control->PlayKeyAnim();
    // The four coins left the shared index at 1, so the key takes text 1. It has an animation of
    // its own and leaves the coin animations hidden.
    EXPECT_EQ(active("CoinText"), "1");
    EXPECT_EQ(active("CoinAnim"), "");
    EXPECT_TRUE(w.Find("/Pickups/KeyAnim")->activeSelf());
}

TEST(BallControl, ShortPickupTextPoolIsReportedNotReadPast) {
    BallWorld w;
    // Leaves two texts beside three coin animations, so the index can be valid for one pool and
    // not for the other.
    w.control->_coinsTextPrefab.pop_back();
    LogCapture log;
    for (int i = 0; i < 3; ++i) w.control->PlayCoinAnim();
    // The third pickup still shows its animation; only the absent text is skipped, and it is
    // logged once.
    EXPECT_TRUE(w.Find("/Pickups/CoinAnim2")->activeSelf());
    EXPECT_EQ(log.Count("BallUserControl on /Ball: _coinsTextPrefab has 2 entries, index 2 used"),
              1);
}

}  // namespace
}  // namespace zelvo::game::test
