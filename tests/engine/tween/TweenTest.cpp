/*
 * Runs tweens on a real engine in steps of a 60th of a second and checks what they leave in
 * transforms, UI components and plain variables. The fixture owns the engine and a scene; a test
 * starts tweens through the static Tween calls, advances by frames or seconds, then compares
 * values and callback counts. The order within a test matters: a tween reads its start value when
 * it begins to move, so a write before that moment changes its path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace zelvo::engine::test {
namespace {

// Must equal the engine's step per frame: tweens lasting 10 * kFrame are expected to finish in
// exactly ten frames.
constexpr float kFrame = 1.0f / 60.0f;

class Tweens : public ::testing::Test {
protected:
    // Declared before scene: members are initialised in declaration order, and the scene's
    // initialiser calls the engine.
    Engine engine;
    Scene* scene = engine.CreateScene("tweens");
    Transform* NewTransform(const char* name = "t") {
        return scene->CreateObject(name)->transform();
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient just under 15 for 0.25 s still runs 15
    // frames instead of being cut to 14.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s / kFrame + 0.5f)); }
};

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;  // the blend factor halfway
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in EaseCase's namespace;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseEnds : public Tweens, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseEnds, ReachExactlyTheEndValueAndPassTheMidpointRight) {
    Transform* t = NewTransform();
    t->SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    int completions = 0;
    Tween::LocalMove(t, Vec3(3.0f, 4.0f, -2.0f), 0.5f).SetEase(GetParam().ease).OnComplete([&] {
        ++completions;
    });
    Seconds(0.25f);
    // The move spans 2 in x and 4 in y: InQuad with f = 0.25 must stand at x = 1.5, y = 1, and
    // InBack's negative f puts x below its start.
    const float f = GetParam().atHalf;
    EXPECT_NEAR(t->localPosition().x, 1.0f + 2.0f * f, 1e-3f);
    EXPECT_NEAR(t->localPosition().y, 4.0f * f, 1e-3f);
    // 0.55 s in all, three frames past the end. The comparison is exact, so the last update must
    // leave the end value itself, not a blend that is nearly there.
    Seconds(0.3f);
    EXPECT_EQ(t->localPosition(), Vec3(3.0f, 4.0f, -2.0f));
    EXPECT_EQ(completions, 1);
    Seconds(0.2f);
    EXPECT_EQ(completions, 1) << "a finished tween is gone";
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. OutBack mirrors InBack: 1 + 0.0876975.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseEnds,
    ::testing::Values(
        EaseCase{Ease::Linear, "Linear", 0.5f}, EaseCase{Ease::Unset, "Default", 0.75f},
        EaseCase{Ease::InQuad, "InQuad", 0.25f}, EaseCase{Ease::OutQuad, "OutQuad", 0.75f},
        EaseCase{Ease::InOutQuad, "InOutQuad", 0.5f}, EaseCase{Ease::InCubic, "InCubic", 0.125f},
        EaseCase{Ease::OutCubic, "OutCubic", 0.875f},
        EaseCase{Ease::InOutCubic, "InOutCubic", 0.5f}, EaseCase{Ease::InSine, "InSine", 0.29289f},
        EaseCase{Ease::OutSine, "OutSine", 0.70711f}, EaseCase{Ease::InOutSine, "InOutSine", 0.5f},
        EaseCase{Ease::InBack, "InBack", -0.0876975f},
        EaseCase{Ease::OutBack, "OutBack", 1.0876975f},
        EaseCase{Ease::InOutBack, "InOutBack", 0.5f},
        // three flashes: start -> end, back, end again; halfway is the far end
        EaseCase{Ease::Flash, "Flash", 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweens, BackEasesOvershootAndFlashesBlink) {
    std::vector<float> outBack, inBack, flash;
    for (float u = 0.0f; u <= 1.0f; u += 0.01f) {
        outBack.push_back(Easing::Evaluate(Ease::OutBack, u));
        inBack.push_back(Easing::Evaluate(Ease::InBack, u));
        flash.push_back(Easing::Evaluate(Ease::Flash, u));
    }
    // The midpoints in the table above, 1.0877 and -0.0877, already pass these limits, so the
    // result does not hang on the summed steps reaching exactly 1.
    EXPECT_GT(*std::max_element(outBack.begin(), outBack.end()), 1.05f);
    EXPECT_LT(*std::min_element(inBack.begin(), inBack.end()), -0.05f);
    // Three flashes take a third each: up to 1 at 1/3, back to 0 at 2/3, up to 1 at the end.
    // Halfway is the middle of the way back, hence 0.5 in the table.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f, 2.0f), 0.0f, 1e-6f)
        << "even counts end at the start";
}

TEST_F(Tweens, DelayWaitsAndTheStartValueIsReadWhenTheTweenBegins) {
    Transform* t = NewTransform();
    Tween::Scale(t, 2.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Seconds(0.4f);
    EXPECT_EQ(t->localScale(), Vec3(1.0f)) << "nothing moves during the delay";
    t->SetLocalScale(Vec3(0.0f));  // e.g. another tween shrank it meanwhile
    Seconds(0.35f);                // 0.25 s into the tween
    // 0.4 + 0.35 - 0.5 = 0.25 s of a 0.5 s tween. A start value taken at creation would give 1.5
    // here, halfway from 1 to 2.
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-3f) << "from 0 (the value at its start) halfway to 2";
    Seconds(0.3f);
    EXPECT_EQ(t->localScale(), Vec3(2.0f));
}

TEST_F(Tweens, ATweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    Transform* t = NewTransform();
    float value = 0.0f;
    Tween::Float(0.0f, 1.0f, 10 * kFrame, [&](float v) { value = v; }).SetEase(Ease::Linear);
    // Ends in the tenth frame, where its callback adds a tween while the system is updating; that
    // one must not take a step in the same frame, so y is still 0 then.
    Tween::LocalMoveX(t, 10.0f, 10 * kFrame).SetEase(Ease::Linear).OnComplete([t] {
        // Chained from a completion callback: starts moving one frame later.
        Tween::LocalMoveY(t, 10.0f, 10 * kFrame).SetEase(Ease::Linear);
    });
    engine.Frame();
    EXPECT_NEAR(value, 0.1f, 1e-5f);
    engine.RunFrames(9);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);
    EXPECT_EQ(t->localPosition().y, 0.0f);
    engine.Frame();
    EXPECT_NEAR(t->localPosition().y, 1.0f, 1e-4f);
}

TEST_F(Tweens, YoyoLoopsEndAtTheStartAndRestartLoopsAtTheEnd) {
    Transform* pulse = NewTransform("pulse");
    Transform* spin = NewTransform("spin");
    int pulseDone = 0, steps = 0;
    // The reward counter's pulse: ten half-swings of 0.1 s, ending where it began.
    Tween::Scale(pulse, 1.1f, 0.1f)
        .SetLoops(10, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++pulseDone; });
    Tween::LocalMoveX(spin, 3.0f, 0.1f).SetLoops(3, LoopType::Restart).SetEase(Ease::Linear);
    Seconds(0.15f);
    // 0.15 s is halfway through the second swing, where InOutSine gives 0.5: 1 + 0.1 x 0.5 = 1.05.
    EXPECT_NEAR(pulse->localScale().x, 1.05f, 2e-3f) << "second pass runs backwards";
    Seconds(0.9f);
    EXPECT_EQ(pulse->localScale(), Vec3(1.0f));
    EXPECT_EQ(pulseDone, 1);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(spin->localPosition().x, 3.0f);
}

TEST_F(Tweens, EndlessLoopsRunUntilKilled) {
    Transform* t = NewTransform();
    const TweenHandle h = Tween::LocalMoveY(t, 1.0f, 0.2f).SetLoops(-1, LoopType::Yoyo);
    Seconds(5.0f);
    EXPECT_TRUE(h.IsActive());
    // 5 s hold 25 passes of 0.2 s; asking for 24 leaves room for the last one to fall just after
    // the final frame.
    EXPECT_GE(h.CompletedLoops(), 24);
    // Called on a temporary copy because h is const. Both refer to the same tween, which is why h
    // reports it inactive below.
    TweenHandle(h).Kill();
    const float y = t->localPosition().y;
    Seconds(0.5f);
    EXPECT_EQ(t->localPosition().y, y);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(Tweens, UnderTimeScaleZeroOnlyRealTimeTweensMove) {
    Transform* game = NewTransform("game");
    Transform* real = NewTransform("real");
    Transform* fixed = NewTransform("fixed");
    Tween::LocalMoveX(game, 1.0f, 0.5f);
    // SetUpdate is overloaded: true puts the tween on unscaled time, while an UpdateType picks the
    // update that drives it.
    Tween::LocalMoveX(real, 1.0f, 0.5f).SetUpdate(true);
    Tween::LocalMoveX(fixed, 1.0f, 0.5f).SetUpdate(UpdateType::Fixed);
    Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(game->localPosition().x, 0.0f);
    EXPECT_EQ(fixed->localPosition().x, 0.0f) << "no physics steps while time stands still";
    EXPECT_EQ(real->localPosition().x, 1.0f);
    Time::SetTimeScale(1.0f);
    // The pause used up none of the two waiting tweens' time, so they still need their full 0.5 s
    // from here.
    Seconds(0.6f);
    EXPECT_EQ(game->localPosition().x, 1.0f);
    EXPECT_EQ(fixed->localPosition().x, 1.0f);
}

TEST_F(Tweens, PhysicsStepTweensAdvanceByWholeSteps) {
    Transform* t = NewTransform();
    Tween::LocalMoveX(t, 1.0f, 0.1f).SetUpdate(UpdateType::Fixed).SetEase(Ease::Linear);
    engine.Frame();  // 1/60 s: no step owed yet
    EXPECT_EQ(t->localPosition().x, 0.0f);
    // Two frames make 0.0333 s: one step is taken, moving 0.02 / 0.1 = 0.2 of the way, and 0.0133
    // s is carried over.
    engine.Frame();  // one 0.02 s step
    EXPECT_NEAR(t->localPosition().x, 0.2f, 1e-5f);
    engine.RunFrames(4);  // five steps in all
    EXPECT_EQ(t->localPosition().x, 1.0f);
}

TEST_F(Tweens, CompletionsComeInOrderWithTheEndValueInPlace) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Transform* c = NewTransform("c");
    std::vector<std::string> order;
    Tween::LocalMoveX(a, 1.0f, 0.3f).OnComplete([&] {
        EXPECT_EQ(a->localPosition().x, 1.0f);
        order.push_back("a");
    });
    Tween::LocalMoveX(b, 1.0f, 0.1f).OnComplete([&] { order.push_back("b"); });
    // As long as a's tween but made later: tweens that finish in the same frame report in the
    // order they were made.
    Tween::LocalMoveX(c, 1.0f, 0.3f).OnComplete([&] { order.push_back("c"); });
    Seconds(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(Tweens, ATweenOfADestroyedTargetEndsSilently) {
    GameObject* go = scene->CreateObject("doomed");
    bool completed = false;
    Tween::Move(go->transform(), Vec3(5.0f), 0.5f).OnComplete([&] { completed = true; });
    Seconds(0.2f);
    Destroy(go);
    Seconds(0.5f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.GetModule<TweenSystem>()->ActiveCount(), 0u);
}

TEST_F(Tweens, KillByTargetStopsOrCompletesItsTweens) {
    GameObject* go = scene->CreateObject("t");
    Transform* other = NewTransform("other");
    int completions = 0;
    Tween::LocalMoveX(go->transform(), 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween::Scale(go->transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween::LocalMoveX(other, 1.0f, 1.0f);
    Seconds(0.2f);
    EXPECT_EQ(Tween::Kill(go), 2) << "killing the object kills its transform's tweens";
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tween::IsTweening(go->transform()));
    EXPECT_TRUE(Tween::IsTweening(other));

    Tween::LocalMoveY(other, 4.0f, 1.0f).OnComplete([&] { ++completions; });
    // Two tweens are left on this target: the x move from above, still under way, and the y move,
    // which has not had a frame yet but must write its end value all the same. Only the y move has
    // a callback, so completions becomes 1.
    EXPECT_EQ(Tween::Kill(other, true), 2);
    EXPECT_EQ(other->localPosition(), Vec3(1.0f, 4.0f, 0.0f)) << "completed at once";
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, RotationTakesTheShortWayAndSurvivesAnUnsetStart) {
    Transform* t = NewTransform();
    t->SetLocalEulerAngles(Vec3(0.0f, 350.0f, 0.0f));
    // From 350 to 10 is 20 degrees through 0. The checks use DeltaAngle because angles just below
    // 360 and just above 0 are neighbours.
    Tween::LocalRotate(t, Vec3(0.0f, 10.0f, 0.0f), 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_NEAR(math::DeltaAngle(t->localEulerAngles().y, 0.0f), 0.0f, 0.1f)
        << "through 0, not 180";
    Seconds(0.3f);
    EXPECT_NEAR(math::DeltaAngle(t->localEulerAngles().y, 10.0f), 0.0f, 1e-3f);

    // A pile item whose rotation was set from an all-zero quaternion.
    Transform* item = NewTransform("item");
    Tween::Rotate(item, Vec3(0.0f), 0.5f).SetEase(Ease::Flash);
    // Written after the tween is made but before its first frame, so the tween reads the zero
    // quaternion as its start. Normalising that by its length would divide by zero and spread NaN.
    item->SetRotation(Quat(0.0f, 0.0f, 0.0f, 0.0f));
    Seconds(0.6f);
    const Quat q = item->rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x));
    EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-5f);
}

TEST_F(Tweens, BeyondThreeSixtyTurnsByNumbers) {
    Transform* t = NewTransform();
    // Blends the angles as plain numbers from 0 to 270, so halfway is 135; the short way would
    // turn by -90 and pass 315.
    Tween::LocalRotate(t, Vec3(0.0f, 0.0f, 270.0f), 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(t->localEulerAngles().z, 135.0f, 0.1f) << "the long way, as numbers";
}

TEST_F(Tweens, OneAxisTweensLeaveTheOtherAxesToOthers) {
    Transform* t = NewTransform();
    // Both moves change localPosition in the same frames, so each may write its own axis only;
    // writing back a whole remembered vector would undo the other.
    Tween::LocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear);
    Tween::LocalMoveY(t, 4.0f, 0.5f).SetEase(Ease::Linear);
    Tween::ScaleY(t, 3.0f, 0.5f);
    Seconds(0.6f);
    EXPECT_EQ(t->localPosition(), Vec3(2.0f, 4.0f, 0.0f));
    EXPECT_EQ(t->localScale(), Vec3(1.0f, 3.0f, 1.0f));
}

TEST_F(Tweens, UiTweensFadeFillAndMove) {
    GameObject* go = scene->CreateObject("img");
    auto* rt = go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    image->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    image->fillAmount = 0.0f;
    Tween::Fade(image, 0.0f, 0.5f);
    Tween::FillAmount(image, 0.9f, 0.5f).SetEase(Ease::Linear);
    Tween::AnchorPos(rt, Vec2(100.0f, -50.0f), 0.5f);
    Seconds(0.25f);
    EXPECT_NEAR(image->fillAmount, 0.45f, 1e-3f);
    Seconds(0.3f);
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0.0f)) << "a fade keeps the colour";
    EXPECT_FLOAT_EQ(image->fillAmount, 0.9f);
    EXPECT_EQ(rt->GetAnchoredPosition(), Vec2(100.0f, -50.0f));
}

TEST_F(Tweens, ValueTweensLinkedToAnObjectEndWithIt) {
    GameObject* camera = scene->CreateObject("camera");
    float fov = 60.0f;
    bool completed = false;
    // The first lambda supplies the start value, 60. The tween only knows two functions, so
    // SetTarget is what ties its life to the camera.
    Tween::Float([&] { return fov; }, [&](float v) { fov = v; }, 30.0f, 0.5f)
        .SetTarget(camera)
        .OnComplete([&] { completed = true; });
    Seconds(0.1f);
    EXPECT_LT(fov, 60.0f);
    Destroy(camera);
    Seconds(0.6f);
    EXPECT_FALSE(completed);
    EXPECT_GT(fov, 30.0f);

    bool fired = false;
    Tween::Delay(0.3f, [&] { fired = true; });
    Seconds(0.25f);
    EXPECT_FALSE(fired);
    Seconds(0.1f);
    EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace zelvo::engine::test
