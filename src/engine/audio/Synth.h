#pragma once
// Small sound-synthesis kit for the game's clips: oscillators, noise, envelopes, filters and
// a reverb, all deterministic (seeded) so every run makes the same sounds.
#include <cmath>
#include <cstdint>
#include <vector>

namespace zelvo::engine {

class Synth {
public:
    static constexpr float kTwoPi = 6.28318530717958647692f;

    // Equal-tempered pitch: MIDI note number to hertz (A4 = 69 = 440 Hz).
    static float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

    // xorshift white noise in -1..1.
    struct Noise {
        std::uint32_t state;
        explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state(seed ? seed : 1u) {}
        float Next() {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<float>(static_cast<std::int32_t>(state)) * (1.0f / 2147483648.0f);
        }
        float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }
    };

    // RBJ biquad filter (direct form I).
    struct Biquad {
        float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        enum class Type { LowPass, HighPass, BandPass, Peak };
        void Set(Type type, float hz, float q, float rate, float gainDb = 0.0f);
        float Process(float x) {
            const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };

    // One-pole smoothing low-pass.
    struct OnePole {
        float a = 0.0f, y = 0.0f;
        void Set(float hz, float rate) { a = std::exp(-kTwoPi * hz / rate); }
        float Process(float x) { return y = x + a * (y - x); }
    };

    // Stereo Schroeder-Moorer reverb (parallel damped combs, then all-passes).
    class Reverb {
    public:
        Reverb(float rate, float roomSize, float damping);
        void Process(float inL, float inR, float& outL, float& outR);

    private:
        struct Comb {
            std::vector<float> buf;
            std::size_t pos = 0;
            float store = 0.0f;
        };
        struct AllPass {
            std::vector<float> buf;
            std::size_t pos = 0;
        };
        float feedback_, damp_;
        std::vector<Comb> combsL_, combsR_;
        std::vector<AllPass> allL_, allR_;
    };

    // Sine with phase in cycles (table look-up: synthesis calls it millions of times).
    static float Sine(double phase) {
        const float p = static_cast<float>(phase - std::floor(phase)) * kTableSize;
        const auto i = static_cast<int>(p);
        const float f = p - static_cast<float>(i);
        return kSine.values[i] + (kSine.values[i + 1] - kSine.values[i]) * f;
    }
    // The same for a phase already in [0, 1) (a Phasor's): no wrapping needed.
    static float SineP(float phase) {
        const float p = phase * kTableSize;
        const auto i = static_cast<int>(p);
        const float f = p - static_cast<float>(i);
        return kSine.values[i] + (kSine.values[i + 1] - kSine.values[i]) * f;
    }
    static constexpr int kTableSize = 4096;
    struct SineTable {
        float values[kTableSize + 1];
        SineTable();
    };
    static inline const SineTable kSine{};

    // A phase in cycles, wrapped to [0, 1).
    struct Phasor {
        float phase = 0.0f, step = 0.0f;
        Phasor(float hz, float rate, float start = 0.0f) : phase(start), step(hz / rate) {}
        float Next() {
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
            return phase;
        }
    };

    // Exponential decay by `tau` seconds, stepped once per sample.
    struct Decay {
        float value = 1.0f, factor = 1.0f;
        Decay(float tau, float rate) : factor(std::exp(-1.0f / (tau * rate))) {}
        float Next() {
            const float v = value;
            value *= factor;
            return v;
        }
    };
    static float Triangle(double phase) {
        const float p = static_cast<float>(phase - std::floor(phase));
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    }
    // Band-limited saw (PolyBLEP): `p` in [0, 1), `dt` the phase step per sample.
    static float Saw(float p, float dt) {
        float v = 2.0f * p - 1.0f;
        if (p < dt) {
            const float t = p / dt;
            v -= t + t - t * t - 1.0f;
        } else if (p > 1.0f - dt) {
            const float t = (p - 1.0f) / dt;
            v -= t * t + t + t + 1.0f;
        }
        return v;
    }

    // Attack-decay-sustain-release, t and the segment lengths in seconds.
    static float Adsr(float t, float attack, float decay, float sustain, float release,
                      float noteLength) {
        if (t < 0.0f) return 0.0f;
        const float x = t < noteLength ? t : noteLength;
        float held;
        if (x < attack) {
            held = x / attack;
        } else if (x - attack < decay) {
            held = 1.0f - (1.0f - sustain) * ((x - attack) / decay);
        } else {
            held = sustain;
        }
        if (t < noteLength) return held;
        const float r = t - noteLength;
        return (release <= 0.0f || r >= release) ? 0.0f : held * (1.0f - r / release);
    }
    // Fast attack, exponential decay (time constant `tau`).
    static float Pluck(float t, float attack, float tau) {
        if (t < 0.0f) return 0.0f;
        const float a = attack > 0.0f ? std::fmin(1.0f, t / attack) : 1.0f;
        return a * std::exp(-t / tau);
    }

    // Scales the buffer so its largest magnitude is `peak`.
    static void Normalize(std::vector<float>& samples, float peak);
    // Soft saturation that keeps small signals linear.
    static float SoftClip(float x) { return std::tanh(x); }
    // Short fades at both ends (no clicks for one-shot sounds).
    static void FadeEdges(std::vector<float>& samples, int channels, float rate, float inSeconds,
                          float outSeconds);
    // Makes a loop seamless by cross-fading its last `seconds` into its start; the buffer
    // shrinks by that much. `samples` holds loop length + `seconds` of material.
    static void CrossfadeLoop(std::vector<float>& samples, int channels, float rate, float seconds);
};

}  // namespace zelvo::engine
