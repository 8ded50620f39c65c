// Ball forms, switch gates and breakable props, through the frame loop.
#include <gtest/gtest.h>

#include "FormRig.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/ball/BreakAbleBall.h"

namespace zelvo::game::test {
namespace {

using engine::LogCapture;

// `bodyDrags`: after a gate the body keeps the braking drags until the motor re-applies the
// form's (a model shown again does not apply its stats again).
void ExpectForm(const FormRig& rig, const FormValues& v, bool bodyDrags = true) {
    EXPECT_FLOAT_EQ(rig.body->mass, v.mass);
    if (bodyDrags) {
        EXPECT_FLOAT_EQ(rig.body->drag, v.drag);
        EXPECT_FLOAT_EQ(rig.body->angularDrag, v.angularDrag);
    }
    // The level's copies are compared even when the body's drags are skipped, because the motor
    // takes the form's drags from them when it puts drags back on the body.
    EXPECT_FLOAT_EQ(rig.level->CurMass, v.mass);
    EXPECT_FLOAT_EQ(rig.level->CurDrag, v.drag);
    EXPECT_FLOAT_EQ(rig.level->CurAngDrag, v.angularDrag);
    EXPECT_FLOAT_EQ(rig.motor->m_MovePower, v.power);
    EXPECT_EQ(rig.motor->CanBreakProps, v.breaks);
    EXPECT_FLOAT_EQ(rig.shadow->orthographicSize, v.shadow);
    EXPECT_EQ(rig.player->transform()->localScale(), Vec3(v.size));
}

// Three forms in a row on one rig: each ExpectForm compares the complete set, so a value left over
// from the form before fails here.
TEST(BallForms, TheActiveModelsStatsDriveTheBall) {
    FormRig rig;
    ExpectForm(rig, kNormal);
    rig.ShowForm(rig.level->MetalBall);
    ExpectForm(rig, kMetal);
    rig.ShowForm(rig.level->PaperBall);
    ExpectForm(rig, kPaper);
}

// ---- Switch gates --------------------------------------------------------------------------

struct GateCase {
    const char* what;
    SwitchBallType from;
    SwitchBallType gate;
    // Also the index into playerBalls, so with 1 the normal form means playerBalls[1], and its
    // debris is Br01.
    int selected;        // key SelectedBallIndex
    // Has to be one of the four names counted in the test body; another name would leave each of
    // those counts expected at 0.
    const char* debris;  // the template of which one copy appears
    // Expected after the visit: the flag of the gate's own form is set and the other cleared; a
    // normal gate leaves both false.
    bool paperChk, metalChk;
};

class Gate : public ::testing::TestWithParam<GateCase> {};

TEST_P(Gate, SwitchesTheFormAndSpawnsTheOldFormsDebrisAtTheTop) {
    const GateCase& c = GetParam();
    FormRig rig;
    // Written before the gate is made, so the choice is in place for the whole visit.
    engine::PlayerPrefs::SetInt(PrefKeys::kSelectedBallIndex, c.selected);
    // A type that is neither paper nor metal falls through to the selected shop ball, so the
    // normal form follows the case's index.
    const auto model = [&](SwitchBallType t) {
        return t == SwitchBallType::PaperBall   ? rig.level->PaperBall
               : t == SwitchBallType::MetalBall ? rig.level->MetalBall
                                                : rig.level->playerBalls[c.selected];
    };
    rig.ShowForm(model(c.from));
    // Showing the model and recording the type are separate steps here; both must name the
    // starting form before the ball reaches the gate.
    rig.level->BallType = c.from;
    rig.Gate(c.gate, Vec3(0.0f, 0.0f, 10.0f));
    rig.Step();
    rig.PutBall(Vec3(0.0f, 0.0f, 10.0f));
    // Capturing starts after the setup, so the count below covers the gate visit alone.
    LogCapture log;
    ASSERT_TRUE(rig.RunGate());
    EXPECT_EQ(log.Count("MoveBall*******"), 1);
    EXPECT_EQ(rig.level->BallType, c.gate);

    // PaperIntoPaper starts and ends on the same model, so the checks go by the gate's form: its
    // model must be on, the other two off.
    EXPECT_TRUE(model(c.gate)->activeSelf());
    for (SwitchBallType t :
         {SwitchBallType::Origional, SwitchBallType::MetalBall, SwitchBallType::PaperBall}) {
        if (t != c.gate) {
            EXPECT_FALSE(model(t)->activeSelf());
        }
    }
    ExpectForm(rig,
               c.gate == SwitchBallType::PaperBall   ? kPaper
               : c.gate == SwitchBallType::MetalBall ? kMetal
                                                     : kNormal,
               false);
    EXPECT_EQ(rig.level->PaperBallChk, c.paperChk);
    EXPECT_EQ(rig.level->MetalBallChk, c.metalChk);
    // Exact counts for the four templates catch a second copy as well as the wrong debris.
    for (const char* name : {"PaperBr", "MetalBr", "Br00", "Br01"})
        EXPECT_EQ(rig.Debris(name), std::string(name) == c.debris ? 1 : 0) << name;
    // The debris appears at the gate's top as it was at the switch: half the old scale up.
    const GameObject* debris = rig.DebrisCopy(c.debris);
    ASSERT_NE(debris, nullptr);
    EXPECT_NEAR(debris->transform()->position().z, 10.0f, 1e-4f);
    // Both break flags must be down again after the visit, whichever form went in.
    EXPECT_FALSE(rig.gate->BreakMetal);
    EXPECT_FALSE(rig.gate->BreakPaper);
}

// The debris follows the old form unless the gate gives the form the ball already has:
// PaperIntoPaper with ball 0 selected expects Br00, not PaperBr. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    BallForms, Gate,
    ::testing::Values(GateCase{"MetalIntoPaper", SwitchBallType::MetalBall,
                               SwitchBallType::PaperBall, 0, "MetalBr", true, false},
                      GateCase{"NormalIntoPaper", SwitchBallType::Origional,
                               SwitchBallType::PaperBall, 1, "Br01", true, false},
                      GateCase{"PaperIntoPaper", SwitchBallType::PaperBall,
                               SwitchBallType::PaperBall, 0, "Br00", true, false},
                      GateCase{"PaperIntoMetal", SwitchBallType::PaperBall,
                               SwitchBallType::MetalBall, 0, "PaperBr", false, true},
                      GateCase{"MetalIntoNormal", SwitchBallType::MetalBall,
                               SwitchBallType::Origional, 1, "MetalBr", false, false}),
    [](const auto& info) { return std::string(info.param.what); });

// A normal gate's turning ball is the one the player chose in the shop; a form gate shows
// its form.
TEST(BallForms, AGatePreviewsTheSelectedBallOrItsFormAfterItsDelay) {
    const struct {
        SwitchBallType gate;
        int selected;
        int shown;  // index of the preview model shown: 0-2 the shop's balls, 3 paper, 4 metal
    } cases[] = {{SwitchBallType::Origional, 0, 0},
                 {SwitchBallType::Origional, 2, 2},
                 {SwitchBallType::PaperBall, 2, 3},
                 {SwitchBallType::MetalBall, 1, 4}};
    for (const auto& c : cases) {
        FormRig rig;
        engine::PlayerPrefs::SetInt(PrefKeys::kSelectedBallIndex, c.selected);
        BallSwitcher* gate = rig.Gate(c.gate, Vec3(0.0f, 0.0f, 10.0f));
        std::vector<GameObject*> models;
        // All five start hidden, so a model found active at the end was turned on by the gate.
        for (int k = 0; k < 5; ++k) {
            GameObject* m =
                rig.scene->CreateObject("Preview" + std::to_string(k), gate->transform());
            m->SetActive(false);
            models.push_back(m);
        }
        // Assigned before the first step, so the gate has its models by the time its delay runs
        // out.
        gate->PlayerBalls = {engine::Ref<GameObject>(models[0]), engine::Ref<GameObject>(models[1]),
                             engine::Ref<GameObject>(models[2])};
        gate->PaperBall = engine::Ref<GameObject>(models[3]);
        gate->MetalBall = engine::Ref<GameObject>(models[4]);
        // Converts the delay to 0.02 s steps. The cast drops a fraction, and the 5 extra steps
        // cover that and the frame in which the timer fires; a delay of 1 s would give 55 steps.
        rig.Step(static_cast<int>(BallSwitcher::kPreviewDelay / 0.02f) + 5);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(models[static_cast<std::size_t>(k)]->activeSelf(), k == c.shown)
                << "selected " << c.selected << ", model " << k;
    }
}

// Follows one visit through its phases. Movechk marks the way up and DownChk the way down, so the
// loops step until a flag falls and the state is checked right at each change.
TEST(BallForms, GateCapturesOnceCarriesUpThenDownAndReleasesWithItsOwnLimits) {
    FormRig rig;
    rig.Gate(SwitchBallType::MetalBall, Vec3(0.0f, 0.0f, 10.0f));
    rig.Step();
    rig.PutBall(Vec3(0.0f, 0.0f, 10.0f));
    rig.Step();
    // Captured: the gate's trigger is off for good, input brakes, the visual ball spins.
    EXPECT_TRUE(rig.gate->Movechk);
    EXPECT_FALSE(rig.gate->gameObject()->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(rig.control->StopInput);
    EXPECT_TRUE(rig.spin->OffRotation);
    EXPECT_EQ(rig.level->BallSwitchTxt->text(), "ReachPosition");
    EXPECT_NEAR(rig.gate->Target->localPosition().y, 0.5f, 1e-6f) << "half the ball's scale";
    rig.Step();
    // MoveSpeed, less one step of the braking drag (1).
    EXPECT_NEAR(rig.body->velocity().y, 2.0f / 1.02f, 1e-3f) << "carried up at MoveSpeed";

    // At the top the base and the ball's collider go, and the ball is carried down.
    while (rig.gate->Movechk) rig.Step();
    // The way down must already be flagged in the frame that ends the way up; otherwise the next
    // loop would end at once and check the bottom too early.
    EXPECT_TRUE(rig.gate->DownChk);
    EXPECT_FALSE(rig.gate->BaseCol->enabled());
    EXPECT_FALSE(rig.collider->enabled());
    rig.Step();
    EXPECT_LT(rig.body->velocity().y, -1.9f);

    // At the bottom: switched, kinematic, lifted back to the top in 1 s.
    while (rig.gate->DownChk) rig.Step();
    EXPECT_TRUE(rig.body->isKinematic());
    // Input and spin come back here at the bottom, before the lift, while the collider and base
    // return only at the release.
    EXPECT_FALSE(rig.control->StopInput);
    EXPECT_FALSE(rig.spin->OffRotation);
    EXPECT_EQ(rig.level->BallSwitchTxt->text(), "Up Position");
    // The 1 s lift plus 0.2 s, or ten steps, to spare.
    ASSERT_TRUE(rig.RunGate(1.2f));
    EXPECT_NEAR(rig.player->transform()->position().y, rig.gate->Target->position().y, 0.01f);
    EXPECT_FALSE(rig.body->isKinematic());
    EXPECT_TRUE(rig.body->useGravity);
    EXPECT_TRUE(rig.collider->enabled());
    EXPECT_TRUE(rig.gate->BaseCol->enabled());
    EXPECT_FALSE(rig.gate->CheckPointAnim->gameObject()->activeSelf());
    EXPECT_TRUE(rig.follow->BackSmooth);
    EXPECT_TRUE(rig.follow->startMove);
    EXPECT_EQ(rig.level->BallSwitchTxt->text(), "isKinematic Off");
    // Not the motor's 25 rad/s and 20 m/s.
    EXPECT_FLOAT_EQ(rig.body->maxAngularVelocity, 20.0f);
    EXPECT_FLOAT_EQ(rig.body->maxLinearVelocity, 25.0f);

    // The trigger stays off: rolling through again captures nothing.
    rig.PutBall(Vec3(0.0f, 0.0f, 10.0f));
    // The first capture took a single step, so two are enough for a second one to show in Movechk.
    rig.Step(2);
    EXPECT_FALSE(rig.gate->Movechk);
}

TEST(BallForms, GateWithSpeedZeroNeverCarries) {
    FormRig rig;
    rig.Gate(SwitchBallType::PaperBall, Vec3(0.0f, 0.0f, 10.0f))->speed = 0.0f;
    rig.Step();
    rig.PutBall(Vec3(0.0f, 0.0f, 10.0f));
    // False means the time ran out before a release. Movechk still set then shows that the ball
    // was captured but never reached the top.
    EXPECT_FALSE(rig.RunGate(3.0f));
    EXPECT_TRUE(rig.gate->Movechk);
    EXPECT_EQ(rig.body->velocity(), Vec3(0.0f));
    // The switch comes at the bottom of the way down, so the paper model must still be hidden.
    EXPECT_TRUE(rig.level->MetalBall.Get() && !rig.level->PaperBall->activeSelf());
}

TEST(BallForms, GateArrivesAtAQuarterMetreMeasuredBeforeTheCarry) {
    struct Case {
        float below;  // the ball's distance under the gate's top at the capture
        bool arrives;
    };
    // The ball is put 0.0001 m nearer than the case says: for 0.25 it sits at y = 0.2501, 0.2499
    // under the top, so rounding cannot tip the limit. From 0.3 a step of carry covers only about
    // 0.04 m, which still leaves 0.26.
    for (const Case c : {Case{0.25f, true}, Case{0.3f, false}}) {
        SCOPED_TRACE(c.below);
        FormRig rig;
        rig.Gate(SwitchBallType::PaperBall, Vec3(0.0f, 0.0f, 10.0f));
        rig.Step();
        // The top is set to 0.5 m (half the scale) above the gate at the capture.
        rig.PutBall(Vec3(0.0f, 0.5f - c.below + 1e-4f, 10.0f));
        rig.Step();
        // Without a capture DownChk would be false too, and the 0.3 case would pass for the wrong
        // reason.
        ASSERT_TRUE(rig.gate->Movechk);
        rig.Step();
        EXPECT_EQ(rig.gate->DownChk, c.arrives);
    }
}

// ---- Breakable props -----------------------------------------------------------------------

TEST(BallForms, OnlyAFormThatBreaksPropsBreaksThemOthersJustCollide) {
    struct Case {
        bool metal;
        bool breaks;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.metal ? "metal" : "paper");
        FormRig rig;
        rig.ShowForm(c.metal ? rig.level->MetalBall : rig.level->PaperBall);
        GameObject* prop = rig.scene->CreateObject("Crate");
        prop->transform()->SetPosition(Vec3(0.0f, 0.0f, 3.0f));
        auto* box = prop->AddComponent<engine::BoxCollider>();
        auto* crate = prop->AddComponent<BreakAbleBall>();
        crate->Col = box;
        crate->OffObject = rig.scene->CreateObject("Whole", prop->transform());
        crate->OnObject = rig.scene->CreateObject("Pieces", prop->transform());
        crate->OnObject->SetActive(false);
        // The reference turns false once the object is destroyed, which the raw pointer cannot
        // tell.
        const engine::Ref<GameObject> propRef(prop);
        LogCapture log;
        rig.body->SetVelocity(Vec3(0.0f, 0.0f, 5.0f));
        // 40 steps are 0.8 s, up to 4 m at 5 m/s, and the crate stands at z = 3.
        rig.Step(40);
        // Expected of both forms: it proves that the paper ball really touched the crate and did
        // not just miss it. Contact may be logged more than once.
        EXPECT_GE(log.Count("Collide"), 1);
        // The parts are checked before the long wait, since the collider and the crate component
        // go away with a broken prop.
        EXPECT_EQ(!box->enabled(), c.breaks);
        EXPECT_EQ(crate->OnObject->activeSelf(), c.breaks);
        EXPECT_EQ(crate->OffObject->activeSelf(), !c.breaks);
        rig.Step(100);
        EXPECT_EQ(!propRef, c.breaks) << "a broken prop is gone 2 s later";
    }
}

TEST(BallForms, APropThatBreaksOnEnableBreaksAtOnce) {
    FormRig rig;
    GameObject* prop = rig.scene->CreateObject("Crate");
    // Switched off before the component is added, so that enabling happens only once the fields
    // below are set.
    prop->SetActive(false);
    auto* crate = prop->AddComponent<BreakAbleBall>();
    crate->BreakOnEnable = true;
    crate->Col = prop->AddComponent<engine::BoxCollider>();
    crate->OnObject = rig.scene->CreateObject("Pieces", prop->transform());
    crate->OnObject->SetActive(false);
    prop->SetActive(true);
    // No step in between: the break has to happen within SetActive itself. OffObject was not
    // assigned, so it must also work without one.
    EXPECT_TRUE(crate->OnObject->activeSelf());
    EXPECT_FALSE(crate->Col->enabled());
}

// ---- Respawn -------------------------------------------------------------------------------

TEST(BallForms, TheRespawnKeepsTheForm) {
    FormRig rig;
    rig.ShowForm(rig.level->MetalBall);
    rig.level->BallType = SwitchBallType::MetalBall;
    GameObject* checkpoint = rig.scene->CreateObject("Checkpoint");
    checkpoint->transform()->SetPosition(Vec3(0.0f, 0.0f, 30.0f));
    rig.level->currentCheckpointTransform = checkpoint->transform();
    // Differs from the form's drags, so the full ExpectForm at the end shows that they were put
    // back.
    rig.body->drag = 6.0f;  // as the motor holds a ball at rest
    rig.body->angularDrag = 6.0f;
    rig.level->RespawnPlayer();
    rig.control->ReSpawnEvent(rig.player);  // the play button's model refresh
    rig.Step();
    EXPECT_NEAR(rig.player->transform()->position().z, 30.0f, 1e-3f);
    EXPECT_TRUE(rig.level->MetalBall->activeSelf());
    // The refresh must not bring the normal ball back beside the metal one.
    EXPECT_FALSE(rig.level->playerBalls[0]->activeSelf());
    ExpectForm(rig, kMetal);
}

}  // namespace
}  // namespace zelvo::game::test
