// Fans, jump pads, the one-shot reactions, rotators and texture scrollers, through the frame
// loop.
#include <gtest/gtest.h>

#include "CourseRig.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/course/Animationtexture.h"
#include "game/course/BallStoper.h"
#include "game/course/DropBall.h"
#include "game/course/FanBlow.h"
#include "game/course/JumpPower.h"
#include "game/course/MaterialOffsetMover.h"
#include "game/course/OnHitPhatta.h"
#include "game/course/Rotate.h"
#include "game/course/RotateObject.h"

namespace zelvo::game::test {

// Stands in for the piggy-bank manager: records the slots it was asked to pay.
class SlotPayRecorder : public engine::Component {
public:
    // Slots in the order of the calls, so comparing the whole vector checks the box numbers and
    // also how often a payment was asked for.
    std::vector<int> paid;
    void ActiveCoinsReward(int box) { paid.push_back(box); }
};
// The slot is handed only a game object and its code cannot name this test type, so the method has
// to be registered as an operation to be reachable.
ZELVO_COMPONENT(SlotPayRecorder, engine::Component) { ZELVO_OPS(ActiveCoinsReward); }

namespace {

// ---- Fans ----------------------------------------------------------------------------------

// A fan at the origin whose 4 m wind volume holds the ball, blowing along +X.
struct FanWorld {
    // Builds the fan switched off, wires it, puts the drifting ball inside the volume and only
    // then activates it. The closing step lets the ball's entry register, so a constant fan
    // already has AddForce set when the constructor returns.
    FanWorld(bool constant, bool lift, float customGravity = -9.8f) {
        GameObject* go = rig.Volume("Fan", Vec3(0.0f), Vec3(4.0f, 4.0f, 8.0f));
        // Kept inactive while the fields are filled in, so the fan does not come alive half wired.
        go->SetActive(false);
        fan = go->AddComponent<FanBlow>();
        fan->BlowConstant = constant;
        fan->UpWardForce = lift;
        fan->CustomGravityForce = customGravity;
        fan->ForceValue = 10.0f;
        fan->FanCollider = go->GetComponent<engine::BoxCollider>();
        GameObject* wind = rig.Point("Wind", Vec3(0.0f));
        wind->transform()->SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // forward = +X
        fan->ForceDirection = wind->transform();
        fan->WindEffect = rig.Point("WindEffect", Vec3(0.0f, 5.0f, 0.0f));
        blades = rig.Point("Blades", Vec3(0.0f, 5.0f, 0.0f))->AddComponent<Rotate>();
        fan->FanSc = blades;
        if (!constant) {
            // Off until the first toggle turns it on.
            fan->FanCollider->SetEnabled(false);
            fan->WindEffect->SetActive(false);
            blades->SetEnabled(false);
        }
        rig.PlayerBall(Vec3(0.0f));
        // From the middle of the 8 m long volume the ball has 4 m to the end; at 0.1 m/s that
        // takes 40 s, far longer than any fan test runs.
        Drift();
        go->SetActive(true);
        rig.Step();
    }
    // A resting body sleeps and a sleeping pair reports no volume; a slow drift along the
    // volume keeps the ball awake and in the wind, as a ball in play is.
    void Drift() { rig.body->SetVelocity(Vec3(0.0f, 0.0f, 0.1f)); }

    // Holds the engine in which the fan and blades live; the two pointers below are plain
    // references into it and are valid only as long as the rig is.
    CourseRig rig;
    FanBlow* fan = nullptr;
    Rotate* blades = nullptr;
};

// Each round stops 0.1 s before a switch, checks that the old state still holds, crosses the
// switch and checks the new one. For the first row that means looking at 1.9 s and again at 2.1 s.
TEST(Fan, TogglesEveryPeriodTheFirstTimeOnAndPushesOnlyWhileOn) {
    FanWorld w(false, false);
    // Just after each switch: the fan's parts, and whether the ball (put back in the middle
    // of the wind just before) gains speed along the wind. Each switch on reports the ball
    // entering the volume again; each switch off stops the push at once.
    for (const auto& [at, on] : {std::pair{2.0f, true}, std::pair{4.0f, false},
                                 std::pair{6.0f, true}, std::pair{8.0f, false}}) {
        SCOPED_TRACE(at);
        // The wait is worked out from the engine's clock because the constructor and the extra
        // step of each round also use up time. After the first round the clock stands near 2.12 s,
        // so the second waits about 1.78 s to reach 3.9 s.
        w.rig.Seconds(at - 0.1f - static_cast<float>(w.rig.engine.time().time));
        EXPECT_NE(w.fan->onOff, on);
        w.rig.MoveBall(Vec3(0.0f));
        // Also wipes out the speed gained in the previous blowing phase, which would otherwise
        // carry the ball out of the wind before the push is measured.
        w.Drift();
        w.rig.Seconds(0.2f);
        EXPECT_EQ(w.fan->onOff, on);
        EXPECT_EQ(w.fan->FanCollider->enabled(), on);
        EXPECT_EQ(w.fan->WindEffect->activeSelf(), on);
        EXPECT_EQ(w.blades->enabled(), on);
        EXPECT_EQ(w.fan->AddForce, on);
        // The ball may already carry speed from the wind, so the push is read as the change over a
        // single step rather than as an absolute speed.
        const float before = w.rig.body->velocity().x;
        w.rig.Step();
        // While on, a ForceValue of 10 over one 0.02 s step adds 0.2 m/s; while off the ball
        // coasts and the difference must vanish.
        EXPECT_NEAR(w.rig.body->velocity().x - before, on ? 10.0f * 0.02f : 0.0f, 1e-4f);
    }
}

TEST(Fan, AConstantFanNeverTogglesAndStopsPushingWhenTheBallLeaves) {
    FanWorld w(true, false);
    EXPECT_TRUE(w.fan->AddForce);
    // The ball has 2 m to the side of the volume, which at 10 m/s² takes about 0.63 s. The wait
    // also spans two toggle periods.
    w.rig.Seconds(4.1f);  // blown out of the 4 m wind long before
    EXPECT_FALSE(w.fan->onOff) << "a constant fan keeps the scene's state";
    // After 4.1 s a toggling fan would have gone on and off again, so onOff alone would look the
    // same; its collider would be disabled, though, and this check tells the two apart.
    EXPECT_TRUE(w.fan->FanCollider->enabled());
    EXPECT_FALSE(w.fan->AddForce);
    const Vec3 v = w.rig.body->velocity();
    EXPECT_GT(v.x, 1.0f);
    w.rig.Step();
    // Exact equality is meant: once the ball has left, nothing may change its velocity, not even
    // slightly.
    EXPECT_EQ(w.rig.body->velocity(), v);
}

// The first two cases differ in the sign of the custom value and the last two only in mass, so an
// equal result for 1 kg and 20 kg shows that the lift is an acceleration, not a fixed force.
TEST(Fan, LiftAcceleratesAlongGravityTimesMinusCustomGravityForceWhateverTheMass) {
    struct Case {
        float custom;
        float mass;
        const char* what;
    };
    for (const Case c : {Case{-9.8f, 1.0f, "the created -9.8 pulls along gravity"},
                         Case{4.0f, 1.0f, "a positive value lifts"},
                         Case{4.0f, 20.0f, "the same lift for a heavy ball"}}) {
        SCOPED_TRACE(c.what);
        FanWorld w(true, true, c.custom);
        w.rig.body->mass = c.mass;
        // The mass was changed after the world was built, so one step passes with the new mass
        // before the measured one.
        w.rig.Step();
        const Vec3 before = w.rig.body->velocity();
        w.rig.Step();
        // With a custom value of 4 the factor is -4 * 0.02 = -0.08, so the change is 0.08 of
        // gravity's size, pointing against it. With -9.8 the factor is +0.196 and the ball is
        // pulled along gravity.
        const Vec3 expected = engine::Physics::gravity() * -c.custom * 0.02f;
        const Vec3 change = w.rig.body->velocity() - before;
        EXPECT_NEAR(change.y, expected.y, 1e-3f);
        // With UpWardForce set the fan gives no sideways push, although ForceDirection still faces
        // +X and ForceValue is still 10.
        EXPECT_NEAR(change.x, 0.0f, 1e-5f);
    }
}

// ---- Jump pads -----------------------------------------------------------------------------

TEST(JumpPad, JumpsTenthOfASecondAfterEntryOnlyIfTheBallIsGroundedThen) {
    struct Case {
        bool groundAtJump;
        float expectedRise;
    };
    // Both cases enter the pad in the same way; only the ground at the moment of the jump differs.
    for (const Case c : {Case{true, 6.0f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.groundAtJump ? "grounded" : "in the air");
        CourseRig rig;
        GameObject* ground = rig.Box("Ground", Vec3(0.0f, -0.8f, 0.0f), Vec3(10.0f, 0.2f, 10.0f));
        auto* pad =
            rig.Volume("Pad", Vec3(0.0f, 0.0f, 5.0f), Vec3(2.0f))->AddComponent<JumpPower>();
        pad->jumpPower = 6.0f;
        rig.PlayerBall(Vec3(0.0f));
        rig.Step();
        // The ball starts 5 m away and is moved in after a step, so the entry happens at a known
        // step from which the 0.1 s can be counted.
        rig.MoveBall(Vec3(0.0f, 0.0f, 5.0f));
        rig.Step();
        ASSERT_TRUE(pad->b) << "the pad takes the motor of the ball that entered";
        // The ground goes after the entry but before the jump, so a pad that looked at the ground
        // only on entry would still jump and fail the second case.
        if (!c.groundAtJump) ground->SetActive(false);
        // Three steps are 0.06 s after the entry, still short of the delay.
        rig.Step(3);
        EXPECT_EQ(rig.body->velocity().y, 0.0f) << "nothing before 0.1 s";
        // Six steps in all make 0.12 s, just past the delay, so the jump has been decided by now.
        rig.Step(3);
        EXPECT_NEAR(rig.body->velocity().y, c.expectedRise, 1e-4f);
    }
}

// ---- One-shot reactions --------------------------------------------------------------------

TEST(Slot, StopsTheBallAndAsksTheManagerToPayItsBox) {
    CourseRig rig;
    auto* manager = rig.Point("Pingpog", Vec3(0.0f))->AddComponent<SlotPayRecorder>();
    auto* slot =
        rig.Volume("Slot3", Vec3(0.0f, 0.0f, 5.0f), Vec3(2.0f))->AddComponent<BallStoper>();
    slot->BoxID = 3;
    // The slot gets the manager's game object, not the recorder component, and has to find the
    // payment method on it.
    slot->pingpog = manager->gameObject();
    rig.PlayerBall(Vec3(0.0f), true);
    rig.Step();
    rig.MoveBall(Vec3(0.0f, 0.0f, 5.0f));
    rig.Step();
    // Stopping means turning the body kinematic, so forces no longer move it.
    EXPECT_TRUE(rig.body->isKinematic());
    // Exactly one entry equal to BoxID: a single visit must ask for one payment.
    EXPECT_EQ(manager->paid, std::vector<int>{3});
}

TEST(Plank, StartsItsAnimationAtTheFirstTouchOnly) {
    CourseRig rig;
    GameObject* plank = rig.Box("Plank", Vec3(0.0f, -1.0f, 0.0f), Vec3(4.0f, 0.2f, 4.0f));
    auto* anim = plank->AddComponent<engine::Animator>();
    anim->SetEnabled(false);
    auto* hit = plank->AddComponent<OnHitPhatta>();
    hit->WoodAnim = anim;
    rig.PlayerBall(Vec3(0.0f, 5.0f, 0.0f), true);
    // In half a second the ball falls little more than 1 m from its height of 5 m under ordinary
    // gravity, so it is still well above the plank, whose top is at y = -0.9.
    rig.Seconds(0.5f);
    EXPECT_FALSE(anim->enabled());
    rig.Seconds(1.0f);
    EXPECT_TRUE(hit->OneTimeCheck);
    EXPECT_TRUE(anim->enabled());
    // Switched off by hand, so a second start caused by a later touch would show up as the
    // animator being enabled again.
    anim->SetEnabled(false);
    rig.MoveBall(Vec3(0.0f, 3.0f, 0.0f));
    // A fall of less than 4 m takes about 0.9 s, so the second touch has happened well before the
    // check.
    rig.Seconds(1.5f);
    EXPECT_FALSE(anim->enabled()) << "later touches do nothing";
}

TEST(DropBallSounds, BoxClipsAlternateOnStarsAndThePipeClipPlaysOnPipes) {
    CourseRig rig;
    rig.Box("Star", Vec3(0.0f, -1.0f, 0.0f), Vec3(4.0f, 0.2f, 4.0f))->tag = "Star";
    rig.Box("Pipe", Vec3(20.0f, -1.0f, 0.0f), Vec3(4.0f, 0.2f, 4.0f))->tag = "Pipe";
    GameObject* ball = rig.PlayerBall(Vec3(0.0f, 1.0f, 0.0f), true);
    auto* drop = ball->AddComponent<DropBall>();
    drop->AudioSound = ball->AddComponent<engine::AudioSource>();
    drop->Box01 = engine::SoundLibrary::Find("coin");
    drop->Box02 = engine::SoundLibrary::Find("pop");
    drop->Pipe = engine::SoundLibrary::Find("click");
    auto* audio = rig.engine.GetModule<engine::AudioSystem>();
    // Puts the ball 1 m up over the star (x = 0) or the pipe (x = 20) with no speed left, so each
    // call gives one fresh fall and touch; a second is ample for landing.
    const auto dropOnto = [&](float x) {
        rig.MoveBall(Vec3(x, 1.0f, 0.0f));
        rig.body->SetVelocity(Vec3(0.0f));
        rig.Seconds(1.0f);
    };
    rig.Step();
    // Play counts are running totals, so the counts from before the drops are subtracted later.
    const int coins = audio->CountPlays("coin");
    const int pops = audio->CountPlays("pop");
    dropOnto(0.0f);
    dropOnto(0.0f);
    dropOnto(0.0f);
    EXPECT_EQ(audio->CountPlays("coin") - coins, 2) << "Box01, Box02, Box01";
    EXPECT_EQ(audio->CountPlays("pop") - pops, 1);
    // The index flips with each star touch, 0 to 1 to 0 to 1, so after three drops it stands at 1.
    EXPECT_EQ(drop->index, 1);
    dropOnto(20.0f);
    EXPECT_EQ(audio->CountPlays("click"), 1);
    EXPECT_EQ(drop->index, 1) << "a pipe leaves the box order alone";
}

// ---- Rotators and texture scrollers ----------------------------------------------------------

TEST(Rotators, TurnAtTheirRates) {
    CourseRig rig;
    auto* timed = rig.Point("Timed", Vec3(0.0f))->AddComponent<Rotate>();
    auto* perFrame = rig.Point("PerFrame", Vec3(0.0f))->AddComponent<RotateObject>();
    rig.Step();
    // Taken after the first step, so whatever the rotator does at its start stays out of the
    // measured turn.
    const Vec3 start = timed->angle;
    rig.Step(10);
    // 100 degrees a second over ten steps of 0.02 s gives 20 degrees.
    EXPECT_NEAR(timed->angle.y - start.y, 100.0f * 0.2f, 1e-3f);
    // 90 degrees a frame, whatever the frame time: after 4 more frames a full turn.
    const engine::Quat q = perFrame->transform()->rotation();
    rig.Step(4);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 means the object is back where it was.
    EXPECT_NEAR(std::abs(glm::dot(perFrame->transform()->rotation(), q)), 1.0f, 1e-4f);
    // One frame five times as long must still turn by 90 degrees. The dot product is the cosine of
    // half the angle, cos 45° = sqrt(0.5), about 0.707.
    rig.engine.Frame(0.1f);
    EXPECT_NEAR(std::abs(glm::dot(perFrame->transform()->rotation(), q)), std::sqrt(0.5f), 1e-3f);
}

TEST(TextureScroller, WithoutARendererLogsOnceAndNeverScrolls) {
    // Created before the rig so that it is already listening when the component starts.
    engine::LogCapture log;
    CourseRig rig;
    auto* mover = rig.Point("Bare", Vec3(0.0f))->AddComponent<MaterialOffsetMover>();
    // Fifty steps pass, so a message repeated each frame would push the count far above one.
    rig.Seconds(1.0f);
    EXPECT_EQ(log.Count("Renderer component not found."), 1);
    EXPECT_FALSE(mover->material);
}

TEST(TextureScroller, ScrollsItsOwnMaterialOnly) {
    CourseRig rig;
    GameObject* a = rig.Point("A", Vec3(0.0f));
    auto* ra = a->AddComponent<engine::MeshRenderer>();
    ra->materialName = "shared_belt";
    auto* rb = rig.Point("B", Vec3(0.0f))->AddComponent<engine::MeshRenderer>();
    // Both renderers name the same material, so a scroller that wrote to the shared one would move
    // B's texture too.
    rb->materialName = "shared_belt";
    auto* mover = a->AddComponent<MaterialOffsetMover>();
    mover->speed = engine::Vec2(0.5f, 0.0f);
    rig.Step();
    rig.Step(50);
    // Fifty steps are 1 s at 0.5 a second. The tolerance of 0.02 allows for two steps of 0.01 more
    // or less.
    EXPECT_NEAR(ra->material()->GetTextureOffset("_MainTex").x, 0.5f, 0.02f);
    EXPECT_EQ(rb->drawnMaterial()->GetTextureOffset("_MainTex").x, 0.0f);
}

TEST(TextureScroller, AnimationTextureCountsOnButAppliesOnlyWhileTheRendererIsOn) {
    CourseRig rig;
    GameObject* go = rig.Point("Water", Vec3(0.0f));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* scroll = go->AddComponent<Animationtexture>();
    rig.Step(50);
    EXPECT_NEAR(scroll->uvOffset.x, -0.5f, 0.02f);
    EXPECT_EQ(renderer->material()->GetTextureOffset("_MainTex"), scroll->uvOffset);
    renderer->SetEnabled(false);
    // Remembers the offset on display, about -0.5, when the renderer goes off.
    const engine::Vec2 shown = renderer->material()->GetTextureOffset("_MainTex");
    rig.Step(50);
    // The counter has run on to -1.0 while the material, checked next, stays at the remembered
    // value: counting and applying are separate.
    EXPECT_NEAR(scroll->uvOffset.x, -1.0f, 0.02f);
    EXPECT_EQ(renderer->material()->GetTextureOffset("_MainTex"), shown);
}

}  // namespace
}  // namespace zelvo::game::test
