#pragma once
// Camera-facing particles: emission over time and over distance moved, bursts, lifetime,
// start speed and size (constant or random between two values), gravity, drag, colour and
// size over the lifetime, in world or local space. Shapes emit around the local +Y axis.
// Play, Stop and Clear act on the child systems too, as effects are built from several.
// The renderer advances every enabled system once a frame by the scaled frame time.
// Far from the focus a system sleeps (neither advanced nor drawn: it is beyond what the camera
// shows); woken, it plays the last lifetime of the time it slept frame by frame and only
// winds the emission clock over the rest, so it shows the same cycle, density and ages as one
// that kept running (not the same particles: the random draws of the skipped ones are not
// made). A system that emits as it moves (a trail) never sleeps.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DormantElement.h"
#include "engine/core/Reflection.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace zelvo::engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Cone, Sphere, Hemisphere, Box, Circle };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
    static void Reflect(FieldList<ParticleBurst>& r) { ZELVO_FIELDS(time, count); }
};

class ParticleSystem : public Component, public DormantElement {
public:
    struct Particle {
        Vec3 position;  // in the simulation space
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f;  // radians
        Color color{1.0f};      // start colour
    };

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startLifetimeMax = 0.0f;  // > startLifetime: random between the two
    float startSpeed = 5.0f;
    float startSpeedMax = 0.0f;
    float startSize = 1.0f;
    float startSizeMax = 0.0f;
    Color startColor{1.0f};
    bool randomRotation = false;
    float gravityModifier = 0.0f;
    float drag = 0.0f;  // fraction of the speed lost per second
    float rateOverTime = 10.0f;
    float rateOverDistance = 0.0f;  // particles per metre the system moves
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone half-angle, degrees
    float shapeRadius = 1.0f;  // cone base, sphere, circle
    Vec3 shapeBoxSize{1.0f};
    // Keys spread evenly over the lifetime; they multiply the start colour and size.
    std::vector<Color> colorOverLifetime;
    std::vector<float> sizeOverLifetime;
    std::string texture = "soft";  // TextureLibrary sprite
    BlendMode blend = BlendMode::Transparent;
    float lengthScale = 0.0f;  // > 0: stretched along the velocity (streaks)
    int randomSeed = 0;        // 0: a seed from the order systems are created in

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();   // stops emitting; the living particles run out their lives
    void Clear();  // removes the living particles
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation; the renderer calls it once a frame.
    void Simulate(float dt);
    // Colour and size multipliers at a normalised age (0 born .. 1 dying).
    Color ColorAt(float normalizedAge) const;
    float SizeAt(float normalizedAge) const;
    // A particle's position in world space.
    Vec3 WorldPosition(const Particle& p) const;

protected:
    bool CanSleep() const override;
    void Sleep() override;
    void Wake(const DormantClocks& slept) override;

private:
    void Stir();  // wakes it if it sleeps: something changes it from outside
    // Winds the emission clock on by `seconds` without making particles (all of them would
    // have died by the end of the catching up).
    void FastForward(float seconds);
    void PlaySelf();
    void StopSelf();
    void EmitOne(const Vec3& emitterPosition, const Quat& emitterRotation);
    float Random01();
    float Range(float lo, float hi);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;  // seconds into the current cycle
    float delayLeft_ = 0.0f;
    double rateAccumulator_ = 0.0;
    double distanceAccumulator_ = 0.0;
    Vec3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    std::uint32_t rng_ = 0;
};

}  // namespace zelvo::engine
