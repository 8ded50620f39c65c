// Particle emission, lifetimes, bursts, play state and spaces, stepped through the
// engine's headless frames (60 per second).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace zelvo::engine {
namespace {

// Particle systems are stepped through an engine that gtest builds anew for each test, so no state
// passes from one test to the next. Make configures a system while its object is inactive and then
// activates it. Seconds or a single Frame moves time on, and the expectations read counts, play
// state and particle data. Systems made in the same test share the engine, so a later Seconds ages
// the earlier ones too.
class ParticleTest : public ::testing::Test {
protected:
    Engine engine;
    // The initializer calls into engine, so engine has to stay declared above scene.
    Scene* scene = engine.CreateScene("Test");

    // A system built inactive so its settings are in place before it starts playing.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup,
                         GameObject* parent = nullptr) {
        GameObject* go = scene->CreateObject("Effect", parent ? parent->transform() : nullptr);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Zeroed before setup runs, so particles stay where they are born unless a test sets its
        // own speed.
        ps->startSpeed = 0.0f;
        setup(*ps);
        go->SetActive(true);
        return ps;
    }
    // Adding a half before the cast rounds to the nearest frame: 0.3 s gives 18.5, cut to 18. A
    // product just under a whole number would otherwise lose a frame.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(ParticleTest, RateAndLifetimeGiveTheExpectedCount) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 10;
        p.startLifetime = 0.5f;
    });
    Seconds(1.0f);
    EXPECT_NEAR(ps->particleCount(), 5, 1);  // ten born, the first five gone
    Seconds(2.0f);
    EXPECT_NEAR(ps->particleCount(), 5, 1);  // steady state
    EXPECT_TRUE(ps->isPlaying());
    ParticleSystem* longLived = Make([](ParticleSystem& p) {
        p.rateOverTime = 30;
        p.startLifetime = 100;
    });
    // The 100 s lifetime outlasts the run, so the count is births alone: 30 a second for 2 s.
    Seconds(2.0f);
    EXPECT_NEAR(longLived->particleCount(), 60, 1);
}

TEST_F(ParticleTest, OneShotBurstEndsAndStopsPlaying) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 1.0f;
        p.rateOverTime = 0;
        // With the rate at zero this burst of 30 at time 0 is the only source, which allows exact
        // counts.
        p.bursts = {{0.0f, 30}};
        p.startLifetime = 0.5f;
    });
    engine.Frame();
    EXPECT_EQ(ps->particleCount(), 30);
    Seconds(0.3f);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPlaying());
    // The first frame, 18 more and these 24 make 43 frames, about 0.72 s: past the 0.5 s lifetime
    // but still inside the duration.
    Seconds(0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    Seconds(0.5f);  // past the duration with nothing left
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    // Playing a finished system starts its time over, so the burst at 0 fires again on the next
    // frame.
    ps->Play();
    engine.Frame();
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleTest, LoopingBurstsFireEveryCycle) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.duration = 1.0f;
        p.rateOverTime = 0;
        p.bursts = {{0.5f, 4}};
        p.startLifetime = 0.2f;
    });
    int bursts = 0;
    bool wasEmpty = true;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        engine.Frame();
        // A burst lives about 12 frames, so only the change from empty to non-empty is counted.
        // Bursts at 0.5, 1.5, 2.5 and 3.5 s make four in 240 frames.
        if (ps->particleCount() > 0 && wasEmpty) {
            ++bursts;
            EXPECT_EQ(ps->particleCount(), 4);
        }
        wasEmpty = ps->particleCount() == 0;
    }
    EXPECT_EQ(bursts, 4);
}

TEST_F(ParticleTest, StopEndsEmissionAndLetsParticlesDie) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 20;
        p.startLifetime = 0.5f;
    });
    Seconds(1.0f);
    const int alive = ps->particleCount();
    // About 20 * 0.5 = 10 are expected. The check ensures there is something left to die after
    // Stop.
    ASSERT_GT(alive, 5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    engine.Frame();
    EXPECT_LE(ps->particleCount(), alive);
    // Longer than the 0.5 s lifetime, so even a particle born just before Stop has gone.
    Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, PlayOnAwakeOffWaitsForPlayWhichReachesChildren) {
    ParticleSystem* parent = Make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.rateOverTime = 10;
    });
    ParticleSystem* child = Make(
        [](ParticleSystem& p) {
            p.playOnAwake = false;
            p.rateOverTime = 10;
        },
        parent->gameObject());
    Seconds(1.0f);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount() + child->particleCount(), 0);
    parent->Play();
    // Checked with no frame in between: Play reaches the child within the call.
    EXPECT_TRUE(child->isPlaying());
    Seconds(1.0f);
    EXPECT_GT(child->particleCount(), 0);
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    // Stop leaves living particles to age out; Clear removes them at once, the child's included.
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleTest, HidingTheEffectClearsItAndShowingReplaysIt) {
    ParticleSystem* ps = Make([](ParticleSystem& p) { p.rateOverTime = 10; });
    Seconds(1.0f);
    ASSERT_GT(ps->particleCount(), 0);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    Seconds(1.0f);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, GravityDragAndSpaces) {
    ParticleSystem* world = Make([](ParticleSystem& p) {
        p.simulationSpace = ParticleSimulationSpace::World;
        p.rateOverTime = 0;
        p.gravityModifier = 1.0f;
        p.startLifetime = 10;
        p.shapeRadius = 0;
    });
    ParticleSystem* local = Make([](ParticleSystem& p) {
        p.simulationSpace = ParticleSimulationSpace::Local;
        p.rateOverTime = 0;
        p.startLifetime = 10;
        p.shapeRadius = 0;
    });
    // Emit works with the rate at zero, so particles()[0] is this one particle, born at the
    // emitter's origin with no speed.
    world->Emit(1);
    local->Emit(1);
    Seconds(0.5f);
    // One frame of gravity is about 0.16, so the 0.05 tolerance would catch a step too many or too
    // few.
    EXPECT_NEAR(world->particles()[0].velocity.y, -9.81f * 0.5f, 0.05f);
    // Moving the emitters: local particles go along, world particles stay behind.
    world->transform()->SetPosition({10, 0, 0});
    local->transform()->SetPosition({10, 0, 0});
    EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 0.0f, 1e-4f);
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 10.0f, 1e-3f);
    ParticleSystem* damped = Make([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.startSpeed = 10;
        p.drag = 1.0f;
        p.startLifetime = 10;
        p.shapeAngle = 0;
        p.shapeRadius = 0;
    });
    damped->Emit(1);
    Seconds(1.0f);
    // Drag of 1 takes a sixtieth of the speed each frame: 10 * (59/60)^60 is about 3.65. With the
    // angle at 0 all the speed lies along y.
    EXPECT_NEAR(damped->particles()[0].velocity.y, 10.0f * std::pow(1.0f - 1.0f / 60, 60), 0.05f);
}

TEST_F(ParticleTest, TrailEmitsByDistanceAlongThePath) {
    ParticleSystem* trail = Make([](ParticleSystem& p) {
        p.simulationSpace = ParticleSimulationSpace::World;
        p.rateOverTime = 0;
        p.rateOverDistance = 2;
        p.startLifetime = 100;
        p.shapeRadius = 0;
    });
    engine.Frame();
    for (int i = 1; i <= 50; ++i) {
        // Each step covers 0.1 m, worth 0.2 of a particle, so the fraction has to carry over
        // between frames for any to appear.
        trail->transform()->SetPosition({0, 0, 0.1f * i});
        engine.Frame();
    }
    EXPECT_NEAR(trail->particleCount(), 10, 1);  // 5 m at 2 per metre
    for (const auto& p : trail->particles()) {
        EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
        EXPECT_GE(p.position.z, 0.0f);
        EXPECT_LE(p.position.z, 5.0f + 1e-4f);
    }
}

TEST_F(ParticleTest, ColourAndSizeOverLifetimeInterpolateKeys) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.colorOverLifetime = {{1, 0, 0, 1}, {0, 0, 1, 0}};
        // Three keys sit at 0, 0.5 and 1, so 0.25 is halfway from 0 to 1 and gives 0.5.
        p.sizeOverLifetime = {0.0f, 1.0f, 0.5f};
    });
    const Color mid = ps->ColorAt(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
    EXPECT_NEAR(ps->SizeAt(0.25f), 0.5f, 1e-5f);
    EXPECT_NEAR(ps->SizeAt(1.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(ps->SizeAt(2.0f), 0.5f, 1e-5f);  // clamped
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto setup = [](ParticleSystem& p) {
        p.randomSeed = 42;
        p.shape = ParticleShape::Sphere;
        p.startSpeed = 2;
        p.startSpeedMax = 5;
        p.rateOverTime = 20;
    };
    ParticleSystem* a = Make(setup);
    ParticleSystem* b = Make(setup);
    Seconds(1.0f);
    // Equal counts keep the index valid for both lists in the loop below.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    ASSERT_GT(a->particleCount(), 0);
    for (int i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        const float speed = glm::length(a->particles()[i].velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 5.0f + 1e-4f);
    }
}

}  // namespace
}  // namespace zelvo::engine
