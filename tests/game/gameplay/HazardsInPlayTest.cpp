// The course kit's hazards, power-up pad, rails and pipes on the real gameplay scene: the
// ball's contact handler as the scene wires it, with the kit's own prefabs laid in front of
// the ball on the first courses.
#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneLoader.h"
#include "game/ball/Ball.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/course/CollissionManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

struct PlayWorld : GameplayWorld {
    // Level `level` visited, play started by a swipe up, the ball rolling.
    explicit PlayWorld(int level = 0) {
        SetPref(PrefKeys::kCurrentLevel, level);
        Script(SwipeUp(2.8f));
        Visit();
        Seconds(3.6f);
        control = BallUserControl::Existing();
        EXPECT_TRUE(control && control->gameStart);
        ball = control->gameObject();
        handler = ball->GetComponent<CollissionManager>();
        EXPECT_NE(handler, nullptr) << "the player ball has the contact handler";
    }
    // A kit prefab laid on the track at `at`, turned like the course there (heading +Z).
    GameObject* Lay(const std::string& kit, const Vec3& at) {
        std::string error;
        GameObject* go = engine::SceneLoader::InstantiatePrefab("prefabs/course/" + kit + ".json",
                                                                nullptr, &error);
        EXPECT_NE(go, nullptr) << error;
        if (go) go->transform()->SetPosition(at);
        return go;
    }
    void PutBall(const Vec3& at, const Vec3& velocity = Vec3(0.0f)) {
        engine::Rigidbody* body = control->rb.Get();
        ball->transform()->SetPosition(at);
        body->SetPosition(at);
        body->SetVelocity(velocity);
    }
    Vec3 Ahead(float metres) const {
        const Vec3 p = ball->transform()->position();
        return {p.x, 0.0f, p.z + metres};
    }
    // Active copies of the selected ball's broken model.
    int BrokenCopies() const {
        int n = 0;
        for (GameObject* go : engine.activeScene()->GetRootGameObjects())
            if (go->name == "Br00(Clone)" && go->activeInHierarchy()) ++n;
        return n;
    }
    int Chances() const { return engine::PlayerPrefs::GetInt(PrefKeys::kChance, -1); }

    BallUserControl* control = nullptr;
    GameObject* ball = nullptr;
    CollissionManager* handler = nullptr;
};

TEST(HazardsInPlay, SpikesBreakTheBallAndTheFailFramingEndsInARespawnAtTheCheckpoint) {
    PlayWorld w;
    ASSERT_NE(w.handler, nullptr);
    engine::LogCapture log;
    const int chances = w.Chances();
    const Vec3 checkpoint = w.lm()->currentCheckpointTransform->position();
    GameObject* model = w.lm()->playerBalls[0].Get();
    ASSERT_TRUE(model->activeInHierarchy());

    w.Lay("spikes", w.Ahead(3.0f));
    w.Seconds(1.5f);  // the ball rolls onto them
    ASSERT_EQ(log.Count("HittedBall"), 1) << "the spikes broke the ball";
    EXPECT_TRUE(w.handler->Once);
    EXPECT_FALSE(model->activeSelf()) << "the ball's model gives way to its broken copy";
    EXPECT_EQ(w.BrokenCopies(), 1);
    EXPECT_TRUE(w.control->rb->isKinematic());
    auto* camera = SmoothFollow::Existing();
    EXPECT_TRUE(camera->FailCheck);
    EXPECT_FLOAT_EQ(camera->distance, 2.0f) << "the camera closes in";

    // 2 s after the break: a chance is spent and the ball is back at the checkpoint.
    w.Seconds(2.2f);
    EXPECT_EQ(w.Chances(), chances - 1);
    EXPECT_FALSE(w.handler->Once);
    EXPECT_TRUE(model->activeSelf()) << "the model is shown again";
    EXPECT_FALSE(camera->FailCheck) << "the camera back to its play framing";
    const Vec3 at = w.ball->transform()->position();
    EXPECT_LT(glm::length(Vec3(at.x - checkpoint.x, 0.0f, at.z - checkpoint.z)), 1.0f)
        << "respawned at the checkpoint";
    EXPECT_EQ(w.BrokenCopies(), 1) << "the broken copy is still falling apart";
    EXPECT_EQ(w.sink->lines, std::vector<std::string>{}) << "no warnings or errors";
}

TEST(HazardsInPlay, EachBrokenCopyIsGoneFiveSecondsAfterItsBreakSoTheyNeverPileUp) {
    PlayWorld w;
    ASSERT_NE(w.handler, nullptr);
    GameObject* spikes = w.Lay("spikes", w.Ahead(30.0f));
    const Vec3 onSpikes = spikes->transform()->position() + Vec3(0.0f, 0.5f, 0.0f);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        w.PutBall(onSpikes, Vec3(0.0f, 0.0f, 2.0f));
        w.Seconds(0.2f);
        ASSERT_TRUE(w.handler->Once);
        EXPECT_EQ(w.BrokenCopies(), 1) << "one copy: the last break's";
        w.Seconds(4.6f);
        EXPECT_EQ(w.BrokenCopies(), 1);
        w.Seconds(0.4f);
        EXPECT_EQ(w.BrokenCopies(), 0) << "removed 5 s after the break";
    }
}

TEST(HazardsInPlay, TheSpinningBarAndTheCrusherComeRoundAndBreakABallInTheirPath) {
    struct Case {
        const char* kit;
        const char* part;  // the moving part that carries the trigger
        Vec3 spot;         // where the ball waits, from the prefab's root
    };
    const Case cases[] = {
        // 1.5 m from the post, across the bar as it starts: inside its sweep.
        {"spinning_bar", "Spinner/Bar", Vec3(1.5f, 0.5f, 0.0f)},
        // Under the ram, which hangs 1.2 m to the side of the gantry's centre.
        {"crusher", "Block/Ram/Crush", Vec3(1.2f, 0.5f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kit);
        PlayWorld w;
        ASSERT_NE(w.handler, nullptr);
        GameObject* hazard = w.Lay(c.kit, w.Ahead(40.0f));
        engine::Transform* part = hazard->transform()->Find(c.part);
        ASSERT_NE(part, nullptr);
        ASSERT_EQ(part->gameObject()->tag, "HittedObj");
        const Vec3 spot = hazard->transform()->position() + c.spot;
        // Not at once: the ball is clear of it until it comes round (or down).
        w.PutBall(spot);
        w.engine.Frame(kFrame);
        bool broke = w.handler->Once;
        EXPECT_FALSE(broke) << "it starts away from the ball";
        float waited = 0.0f;
        for (; waited < 5.0f && !broke; waited += kFrame) {
            w.PutBall(spot);  // held there, as on the track
            w.engine.Frame(kFrame);
            broke = w.handler->Once;
        }
        EXPECT_TRUE(broke) << "it came round and broke the ball";
        EXPECT_GT(waited, 0.2f);
    }
}

TEST(HazardsInPlay, APowerUpPadRaisesThePushTo20UntilTheBallIsShownAgainAfterABreak) {
    PlayWorld w;
    ASSERT_NE(w.handler, nullptr);
    Ball* motor = w.control->ball.Get();
    const float normal = motor->m_MovePower;
    ASSERT_LT(normal, 20.0f);
    w.Lay("power_up", w.Ahead(3.0f));
    w.Seconds(1.5f);
    EXPECT_FLOAT_EQ(motor->m_MovePower, 20.0f) << "the pad raised it";
    w.Seconds(2.0f);
    EXPECT_FLOAT_EQ(motor->m_MovePower, 20.0f) << "and it stays";
    // A break hides the model and shows it again: its form's stats apply anew.
    GameObject* spikes = w.Lay("spikes", w.Ahead(30.0f));
    w.PutBall(spikes->transform()->position() + Vec3(0.0f, 0.5f, 0.0f));
    w.Seconds(2.5f);
    EXPECT_FLOAT_EQ(motor->m_MovePower, normal) << "the respawned ball has its own push";
}

TEST(HazardsInPlay, ARailHitPlaysItsSparksAndSoundAndPipesSetOnPipesOnlyWhileTouched) {
    PlayWorld w(4);  // course 5: railed start, half-pipes
    ASSERT_NE(w.handler, nullptr);
    ASSERT_NE(w.handler->boundaryCollision.Get(), nullptr);
    ASSERT_NE(w.handler->boundaryCollisionSound.Get(), nullptr);
    GameObject* rail = w.Find("/Courses/Course05/Track/Rail01");
    ASSERT_NE(rail, nullptr);
    ASSERT_EQ(rail->tag, "Boundary");
    // Into the rail from the track beside it.
    const Vec3 r = rail->transform()->position();
    const float side = r.x > 0.0f ? 1.0f : -1.0f;
    w.PutBall(Vec3(r.x - side * 1.2f, 0.5f, r.z), Vec3(side * 4.0f, 0.0f, 0.0f));
    bool sparks = false, sound = false;
    for (int frame = 0; frame < 30; ++frame) {
        w.engine.Frame(kFrame);
        sparks = sparks || w.handler->boundaryCollision->isPlaying();
        sound = sound || w.handler->boundaryCollisionSound->isPlaying();
    }
    EXPECT_TRUE(sparks);
    EXPECT_TRUE(sound);
    EXPECT_FALSE(w.control->onPipes) << "a rail is no pipe";
    // Scraping on along the same rail is one contact: one knock, not one a frame.
    for (int frame = 0; frame < 60; ++frame) {
        w.control->rb->SetVelocity(Vec3(side * 1.0f, 0.0f, 3.0f));
        w.engine.Frame(kFrame);
    }
    EXPECT_FALSE(w.handler->boundaryCollisionSound->isPlaying()) << "the knock is over";

    GameObject* pipe = w.Find("/Courses/Course05/Track/HalfPipe01");
    ASSERT_NE(pipe, nullptr);
    ASSERT_EQ(pipe->tag, "Pipe");
    const Vec3 axis = pipe->transform()->position();
    const Vec3 forward = pipe->transform()->forward();
    // The half-pipe's axis sits one radius over the track: the ball on its floor.
    w.PutBall(Vec3(axis.x, axis.y - 2.2f + 0.55f, axis.z) - forward * 3.0f, forward * 3.0f);
    w.Seconds(0.3f);
    EXPECT_TRUE(w.control->onPipes) << "rolling in the half-pipe";
    w.PutBall(Vec3(r.x - side * 1.5f, 0.5f, r.z));
    w.Seconds(0.3f);
    EXPECT_FALSE(w.control->onPipes) << "the end of the pipe contact clears it";
}

}  // namespace
}  // namespace zelvo::game::test
