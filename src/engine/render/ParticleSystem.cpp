/*
 * Simulates particle effects: it emits particles from a shape, by rate, by distance travelled and
 * in timed bursts, then ages and moves them until their lifetime ends. PlaySelf and StopSelf set
 * two flags that Simulate follows: playing_ keeps the effect running, emitting_ lets it make new
 * particles. An effect can also be put to sleep; Wake then catches up by skipping most of the
 * missed time in FastForward and simulating the last lifetime. Calls that change a sleeping effect
 * go through Stir first, so that they act on its current state.
 */
#include "engine/render/ParticleSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureLibrary.h"

namespace zelvo::engine {

ZELVO_COMPONENT(ParticleSystem, Component) {
    ZELVO_FIELDS(duration, looping, playOnAwake, startDelay, startLifetime, startLifetimeMax,
                 startSpeed, startSpeedMax, startSize, startSizeMax, startColor, randomRotation,
                 gravityModifier, drag, rateOverTime, rateOverDistance, bursts, maxParticles,
                 simulationSpace, shape, shapeAngle, shapeRadius, shapeBoxSize, colorOverLifetime,
                 sizeOverLifetime, texture, blend, lengthScale, randomSeed);
    ZELVO_OPS(Play, Stop, Clear, Emit);
}

namespace {
// The lambda runs for its side effect when the statics are initialised: it registers the enum
// names. The variable itself is never read.
[[maybe_unused]] const bool kEnumsRegistered = [] {
    EnumNames::Register(typeid(ParticleSimulationSpace), {{"Local", 0}, {"World", 1}});
    EnumNames::Register(typeid(ParticleShape),
                        {{"Cone", 0}, {"Sphere", 1}, {"Hemisphere", 2}, {"Box", 3}, {"Circle", 4}});
    return true;
}();

constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::Awake() {
    if (randomSeed != 0) {
        rng_ = static_cast<std::uint32_t>(randomSeed);
    } else if (Renderer* r = Renderer::Current()) {
        rng_ = r->NextParticleSeed();
    }
    // xorshift maps zero to zero, so a zero state would make Random01 return 0 for good. Any
    // non-zero constant would do here.
    if (rng_ == 0) rng_ = 0x6d2b79f5u;
    std::string error;
    // This lookup only reports a bad texture early, with the object's path; the effect goes on
    // either way.
    if (!TextureLibrary::Get(texture, &error))
        spdlog::error("ParticleSystem on {}: {}; drawn as plain squares", gameObject()->Path(),
                      error);
}

void ParticleSystem::OnEnable() {
    if (Renderer* r = Renderer::Current()) r->particleSystems().Add(this);
    if (playOnAwake) PlaySelf();
    Engine::Current().dormancy().Join(this, transform()->position());
}

void ParticleSystem::OnDisable() {
    Engine::Current().dormancy().Leave(this);
    if (Renderer* r = Renderer::Current()) r->particleSystems().Remove(this);
    // A hidden effect starts over when it is shown again.
    StopSelf();
    // Clearing the particles and stopping makes the next PlaySelf take its full restart path, not
    // its early return.
    particles_.clear();
}

// An effect may consist of several systems on nested objects, so Play, Stop and Clear act on the
// whole subtree. Each system keeps its own clock and flags.
void ParticleSystem::Play() {
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
        ps->PlaySelf();
}

void ParticleSystem::Stop() {
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        ps->StopSelf();
}

// Removes the particles but leaves the flags and clock alone, so a playing effect goes on
// emitting. Stir comes first because catching up can create particles, which must be cleared too.
void ParticleSystem::Clear() {
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        ps->Stir();
        ps->particles_.clear();
    }
}

// Emission by distance needs the emitter's position at each step, and FastForward has no record of
// the path, so such an effect has to stay awake.
bool ParticleSystem::CanSleep() const { return rateOverDistance <= 0.0f; }

void ParticleSystem::Sleep() {
    if (Renderer* r = Renderer::Current()) r->particleSystems().Remove(this);
}

// With a lifetime of 2 s, a 0.02 s frame and 10 s slept, the span is 2.02 s: FastForward skips
// 7.98 s and about 101 steps are simulated. That costs the same however long the sleep was.
void ParticleSystem::Wake(const DormantClocks& slept) {
    if (Renderer* r = Renderer::Current()) r->particleSystems().Add(this);
    auto seconds = static_cast<float>(slept.time);
    if (seconds <= 0.0f) return;
    // The delta may be zero, for instance while time stands still; the fallback keeps the loop
    // below advancing.
    const float frame = Time::deltaTime() > 0.0f ? Time::deltaTime() : 1.0f / 60.0f;
    // What lives at the end was born in the last lifetime: play that frame by frame.
    const float span = std::max(startLifetime, startLifetimeMax) + frame;
    if (seconds > span) {
        FastForward(seconds - span);
        seconds = span;
    }
    while (seconds > 0.0f) {
        const float dt = std::min(frame, seconds);
        Simulate(dt);
        seconds -= dt;
    }
}

// Advances the delay, cycle time and rate remainder without making particles, since those born in
// the skipped time would be dead by its end. Bursts in that time are passed over for the same
// reason.
void ParticleSystem::FastForward(float seconds) {
    particles_.clear();  // none of these outlives the catching up
    if (!playing_) return;
    if (!emitting_) {
        playing_ = false;  // its last particles ran out meanwhile
        return;
    }
    float step = seconds;
    if (delayLeft_ > 0.0f) {
        // The step must be taken before the delay is reduced. With 5 s to skip and 2 s of delay
        // left, 3 s count towards the cycle.
        step = std::max(0.0f, seconds - delayLeft_);
        delayLeft_ = std::max(0.0f, delayLeft_ - seconds);
    }
    if (step <= 0.0f) return;
    const float cycle = std::max(1e-3f, duration);
    const float at = time_ + step;
    if (!looping && at >= cycle) {
        emitting_ = false;
        time_ = cycle;
    } else {
        time_ = std::fmod(at, cycle);
    }
    const double owed = rateAccumulator_ + static_cast<double>(rateOverTime) * step;
    // Only the fraction still owed is kept: 0.3 owed plus 10 a second for 3.25 s makes 32.8, and
    // 0.8 carries over.
    rateAccumulator_ = owed - std::floor(owed + 1e-6);  // as a frame takes its particles
}

void ParticleSystem::Stir() {
    if (asleep()) Engine::Current().dormancy().WakeNow(this);
}

// Does nothing while the effect is already emitting, so repeated calls do not restart it. If it
// has stopped emitting but still has particles, the clock restarts and those particles live on.
void ParticleSystem::PlaySelf() {
    Stir();
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    delayLeft_ = std::max(0.0f, startDelay);
    rateAccumulator_ = 0.0;
    distanceAccumulator_ = 0.0;
    // Forgets where the emitter last was, so a restart elsewhere does not draw a trail from the
    // old place.
    hasLastPosition_ = false;
}

// Ends emission only. Particles in flight go on moving, because Simulate runs until the list is
// empty.
void ParticleSystem::StopSelf() {
    Stir();
    playing_ = false;
    emitting_ = false;
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Uses the upper 24 bits, which a float holds exactly, so the result is at least 0 and always
    // below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// A maximum at or below the minimum means a fixed value: startSpeed 5 with startSpeedMax 0 gives
// 5, and no random number is drawn.
float ParticleSystem::Range(float lo, float hi) {
    return hi > lo ? lo + (hi - lo) * Random01() : lo;
}

// Works whether or not the effect is playing, since Simulate also runs for a stopped system that
// still has particles.
void ParticleSystem::Emit(int count) {
    Stir();
    const Transform* t = transform();
    for (int i = 0; i < count; ++i) EmitOne(t->position(), t->rotation());
}

void ParticleSystem::EmitOne(const Vec3& emitterPosition, const Quat& emitterRotation) {
    // At the limit a particle is dropped, not postponed; Simulate has already taken it off what is
    // owed.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Vec3 pos{0.0f}, dir{0.0f, 1.0f, 0.0f};
    // Drawn for every shape, even Box, which does not use it. With a fixed seed, adding, removing
    // or reordering draws in this method changes the whole effect.
    const float azimuth = Random01() * 2.0f * math::kPi;
    const Vec3 radial{std::cos(azimuth), 0.0f, std::sin(azimuth)};
    switch (shape) {
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc: a draw of 0.25 lands at half
            // the radius, and the inner half holds a quarter of the area.
            pos = radial * shapeRadius * std::sqrt(Random01());
            const float tilt =
                std::clamp(shapeAngle, 0.0f, 90.0f) * math::kDeg2Rad * std::sqrt(Random01());
            // A second angle, so the direction does not depend on where in the base the particle
            // starts.
            const float a2 = Random01() * 2.0f * math::kPi;
            dir =
                Vec3{std::cos(a2) * std::sin(tilt), std::cos(tilt), std::sin(a2) * std::sin(tilt)};
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // An even height together with an even angle gives directions spread evenly over the
            // sphere. The height becomes the Y component, which Hemisphere then folds upwards.
            const float z = Random01() * 2.0f - 1.0f;
            const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = Vec3{radial.x * s, z, radial.z * s};
            if (shape == ParticleShape::Hemisphere) dir.y = std::abs(dir.y);
            pos = dir * shapeRadius * Random01();
            break;
        }
        case ParticleShape::Box:
            pos = (Vec3{Random01(), Random01(), Random01()} - 0.5f) * shapeBoxSize;
            break;
        case ParticleShape::Circle:
            pos = radial * shapeRadius * std::sqrt(Random01());
            dir = radial;
            break;
    }
    Particle p;
    p.lifetime = std::max(1e-3f, Range(startLifetime, startLifetimeMax));
    p.size = Range(startSize, startSizeMax);
    p.rotation = randomRotation ? Random01() * 2.0f * math::kPi : 0.0f;
    p.color = startColor;
    const Vec3 velocity = dir * Range(startSpeed, startSpeedMax);
    // World particles take the emitter's pose at birth and no longer follow it; the object's scale
    // changes their start position but not their speed. Local ones stay relative to the emitter
    // and are placed by WorldPosition.
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Vec3 scale = transform()->lossyScale();
        p.position = emitterPosition + emitterRotation * (pos * scale);
        p.velocity = emitterRotation * velocity;
    } else {
        p.position = pos;
        p.velocity = velocity;
    }
    particles_.push_back(p);
}

// Moves the existing particles first and emits afterwards, so a new particle is at age 0 on its
// emission point when the step ends.
void ParticleSystem::Simulate(float dt) {
    if (!playing_ && particles_.empty()) return;
    const Transform* t = transform();
    if (dt > 0.0f) {
        Vec3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
        // Local velocities are in the emitter's axes, so gravity is turned into them to keep
        // pointing down in the world.
        if (simulationSpace == ParticleSimulationSpace::Local)
            gravity = t->InverseTransformDirection(gravity);
        // The part of the velocity that survives: drag 2 over 0.1 s keeps 0.8. The floor at 0
        // stops strong drag from reversing the motion.
        const float keep = std::max(0.0f, 1.0f - drag * dt);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < particles_.size(); ++i) {
            Particle& p = particles_[i];
            p.age += dt;
            if (p.age >= p.lifetime) continue;
            p.velocity = (p.velocity + gravity * dt) * keep;
            p.position += p.velocity * dt;
            // Survivors are moved down over the expired ones in place, which keeps their order;
            // the resize then cuts the tail.
            particles_[kept++] = p;
        }
        particles_.resize(kept);
    }

    if (playing_ && emitting_ && dt > 0.0f) {
        float step = dt;
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= dt;
            // If the delay ends within this step, only the rest of it emits: 0.010 s left and a
            // 0.016 s step leave 0.006 s.
            step = delayLeft_ > 0.0f ? 0.0f : -delayLeft_;
            delayLeft_ = std::max(0.0f, delayLeft_);
        }
        // Emitted where the emitter is drawn, so a trail stays behind an interpolated ball.
        const Renderer* renderer = Renderer::Current();
        const Vec3 here = renderer ? renderer->DrawnPosition(t) : t->position();
        const Quat rotation = t->rotation();
        if (step > 0.0f) {
            int count = 0;
            // Bursts whose time falls in [from, from + step) of the cycle, across cycle ends.
            const float cycle = std::max(1e-3f, duration);
            float from = std::min(time_, cycle);
            float remaining = step;
            // The interval includes its start but not its end, so a burst on a boundary fires
            // once. A burst timed at or after the duration never fires.
            auto fire = [&](float a, float b) {
                for (const ParticleBurst& burst : bursts) {
                    if (burst.time >= a && burst.time < b) count += std::max(0, burst.count);
                }
            };
            // With a duration of 1, time_ 0.9 and a step of 0.3, a looping effect fires [0.9, 1)
            // and then [0, 0.2), and time_ becomes 0.2. A step longer than the cycle fires its
            // bursts once per pass.
            while (true) {
                const float room = cycle - from;
                if (remaining < room) {
                    fire(from, from + remaining);
                    from += remaining;
                    break;
                }
                fire(from, cycle);
                remaining -= room;
                if (!looping) {
                    emitting_ = false;
                    from = cycle;
                    break;
                }
                from = 0.0f;
            }
            time_ = from;
            rateAccumulator_ += static_cast<double>(rateOverTime) * step;
            if (hasLastPosition_)
                distanceAccumulator_ +=
                    static_cast<double>(rateOverDistance) * glm::length(here - lastPosition_);
            // The small tolerance counts a sum such as 0.9999999 as 1, so rounding does not delay
            // a particle by a step. Fractions stay in the accumulators: 30 a second at 1/60 s
            // emits on every second step.
            const int byRate = static_cast<int>(std::floor(rateAccumulator_ + 1e-6));
            const int byDistance = static_cast<int>(std::floor(distanceAccumulator_ + 1e-6));
            rateAccumulator_ -= byRate;
            distanceAccumulator_ -= byDistance;
            count += byRate + byDistance;
            const Vec3 start = hasLastPosition_ ? lastPosition_ : here;
            for (int i = 0; i < count; ++i) {
                // Spread the frame's particles along the way the emitter moved (trails).
                const float f = static_cast<float>(i + 1) / static_cast<float>(count);
                EmitOne(start + (here - start) * f, rotation);
            }
        }
        // Stored during the start delay too, so the distance covered while waiting is not emitted
        // once it ends.
        lastPosition_ = here;
        hasLastPosition_ = true;
    }
    // A finished one-shot effect stops playing once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Keys are spaced evenly over the lifetime. With three keys and age 0.75, x is 1.5, so keys 1 and
// 2 are mixed half and half. The index stops at the second to last key, so age 1 gives the last
// key without reading past the end.
Color ParticleSystem::ColorAt(float normalizedAge) const {
    if (colorOverLifetime.empty()) return Color(1.0f);
    if (colorOverLifetime.size() == 1) return colorOverLifetime.front();
    const float x = math::Clamp01(normalizedAge) * static_cast<float>(colorOverLifetime.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(x), colorOverLifetime.size() - 2);
    return math::Lerp(colorOverLifetime[i], colorOverLifetime[i + 1], x - static_cast<float>(i));
}

// Interpolates as ColorAt does; an empty list gives 1.
float ParticleSystem::SizeAt(float normalizedAge) const {
    if (sizeOverLifetime.empty()) return 1.0f;
    if (sizeOverLifetime.size() == 1) return sizeOverLifetime.front();
    const float x = math::Clamp01(normalizedAge) * static_cast<float>(sizeOverLifetime.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(x), sizeOverLifetime.size() - 2);
    return math::Lerp(sizeOverLifetime[i], sizeOverLifetime[i + 1], x - static_cast<float>(i));
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World
               ? p.position
               : transform()->TransformPoint(p.position);
}

}  // namespace zelvo::engine
