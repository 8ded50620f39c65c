#include "game/frontend/SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace zelvo::game {

using engine::Synth;
namespace {
using Biquad = Synth::Biquad;
constexpr float kRate = static_cast<float>(SoundEffects::kRate);
constexpr float kTwoPi = Synth::kTwoPi;

// Adding 0.5 rounds to the nearest sample where the cast alone would cut down.
std::vector<float> Buffer(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate + 0.5f), 0.0f);
}

float T(std::size_t i) { return static_cast<float>(i) / kRate; }

// A finished one-shot: no clicks at the ends, a fixed peak.
std::vector<float> Finish(std::vector<float> s, float peak, float fadeOut = 0.01f) {
    // Fading comes before normalizing: a fade can lower the loudest sample, and the peak would
    // then fall short of the one asked for.
    Synth::FadeEdges(s, 1, kRate, 0.0005f, fadeOut);
    Synth::Normalize(s, peak);
    return s;
}

// A sine whose frequency follows `hz(t)`, added with envelope `env(t)` from `start`.
template <class Hz, class Env>
void AddChirp(std::vector<float>& s, float start, float seconds, float gain, Hz hz, Env env) {
    // A negative start is moved to 0, and samples past the end of the buffer are dropped, so a
    // late chirp is cut short and never lengthens the sound.
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    const auto count = static_cast<std::size_t>(seconds * kRate);
    double phase = 0.0;
    for (std::size_t k = 0; k < count && first + k < s.size(); ++k) {
        const float t = static_cast<float>(k) / kRate;
        // The phase, in cycles, is summed sample by sample. Computing it as hz(t) * t would give
        // the wrong pitch while the frequency moves. A double keeps the rounding of the many small
        // steps negligible.
        phase += hz(t) / kRate;
        s[first + k] += gain * env(t) * Synth::Sine(phase);
    }
}

// Rolling noise: low rumble with slow bumps, the base of both rolling loops.
std::vector<float> RumbleBed(float seconds, std::uint32_t seed, float lowHz, float bumpHz) {
    std::vector<float> s = Buffer(seconds);
    Synth::Noise noise(seed);
    Biquad low, grain;
    low.Set(Biquad::Type::LowPass, lowHz, 0.9f, kRate);
    grain.Set(Biquad::Type::BandPass, 1400.0f, 0.7f, kRate);
    float brown = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float n = noise.Next();
        // A leaky sum that turns white noise into a rumble. The 0.985 lets old samples die away: a
        // steady input of 1 would settle at 0.15 / 0.015 = 10 and not grow without end.
        brown = brown * 0.985f + n * 0.15f;
        // Stays between 0.65 and 1.05, so the rumble swells but never drops out. The second sine
        // runs at 2.7 times the first, which makes the pattern less regular.
        const float bump =
            0.85f + 0.15f * Synth::Sine(t * bumpHz) + 0.05f * Synth::Sine(t * bumpHz * 2.7f);
        s[i] = low.Process(brown) * bump + grain.Process(n) * 0.04f;
    }
    return s;
}
}  // namespace

std::vector<float> SoundEffects::Click() {
    std::vector<float> s = Buffer(kClickSeconds);
    Synth::Noise noise(7);
    Biquad band;
    band.Set(Biquad::Type::BandPass, 3200.0f, 1.2f, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // Three layers with different decays. After 12 ms the tone is down to 0.37 of its start
        // while the noise tick, at exp(-4), is down to 0.02, so the tick is heard only as the
        // attack.
        const float tone = std::sin(kTwoPi * 1750.0f * t) * std::exp(-t / 0.012f);
        const float body = std::sin(kTwoPi * 880.0f * t) * std::exp(-t / 0.02f) * 0.35f;
        const float tick = band.Process(noise.Next()) * std::exp(-t / 0.003f) * 1.5f;
        s[i] = tone * 0.6f + body + tick;
    }
    return Finish(std::move(s), 0.7f, 0.02f);
}

std::vector<float> SoundEffects::Roll() {
    constexpr float kFade = 0.3f;
    // Rendered kFade longer than the nominal length, and the crossfade is given that same overlap
    // to work with. Normalizing follows because blending the ends can change the peak.
    std::vector<float> s = RumbleBed(kRollSeconds + kFade, 11, 260.0f, 4.0f);
    Synth::CrossfadeLoop(s, 1, kRate, kFade);
    Synth::Normalize(s, 0.6f);
    return s;
}

std::vector<float> SoundEffects::PipeRoll() {
    constexpr float kFade = 0.3f;
    std::vector<float> bed = RumbleBed(kPipeRollSeconds + kFade, 23, 900.0f, 3.0f);
    // The tube rings: a feedback comb tuned to its length, plus two body resonances.
    std::vector<float> s(bed.size(), 0.0f);
    // One trip round the comb, in samples, for a ring at about 196 Hz; the first resonance below
    // sits an octave higher, at 392 Hz.
    const std::size_t delay = static_cast<std::size_t>(kRate / 196.0f);
    Biquad r1, r2;
    r1.Set(Biquad::Type::BandPass, 392.0f, 6.0f, kRate);
    r2.Set(Biquad::Type::BandPass, 1050.0f, 5.0f, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Until one full delay has passed there is nothing to feed back. The factor must stay
        // below 1 for the ring to die out: successive echoes are 0.82, 0.67 and 0.55 of the
        // original.
        const float fed = i >= delay ? s[i - delay] * 0.82f : 0.0f;
        const float x = bed[i] + fed;
        s[i] = x;
    }
    // A separate pass, since the comb reads its own earlier output from s; colouring the samples
    // in the loop above would send the resonances round the feedback as well.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float x = s[i];
        s[i] = x * 0.5f + r1.Process(x) * 1.2f + r2.Process(x) * 0.6f;
    }
    Synth::CrossfadeLoop(s, 1, kRate, kFade);
    Synth::Normalize(s, 0.6f);
    return s;
}

std::vector<float> SoundEffects::Land() {
    std::vector<float> s = Buffer(kLandSeconds);
    // The pitch drops from 120 Hz towards 45 Hz and is at about 73 Hz after 50 ms, which is heard
    // as a dull thud.
    AddChirp(
        s, 0.0f, kLandSeconds, 1.0f, [](float t) { return 45.0f + 75.0f * std::exp(-t / 0.05f); },
        [](float t) { return std::min(1.0f, t / 0.002f) * std::exp(-t / 0.09f); });
    Synth::Noise noise(31);
    Biquad low;
    low.Set(Biquad::Type::LowPass, 700.0f, 0.7f, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] += low.Process(noise.Next()) * std::exp(-t / 0.025f) * 0.9f;
        // The chirp is already in s, so the clip acts on thud and noise together and thickens
        // both.
        s[i] = Synth::SoftClip(s[i] * 1.4f);
    }
    return Finish(std::move(s), 0.9f, 0.05f);
}

std::vector<float> SoundEffects::Splash() {
    std::vector<float> s = Buffer(kSplashSeconds);
    Synth::Noise noise(41);
    Biquad band, high;
    high.Set(Biquad::Type::HighPass, 300.0f, 0.7f, kRate);
    // The band's centre is recomputed every 64 samples, starting with sample 0, so the filter is
    // set before its first use. It falls from 2700 Hz towards 500 Hz and passes about 1309 Hz at
    // 0.35 s.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // The body of water: a noise burst whose colour darkens as it settles.
        if (i % 64 == 0)
            band.Set(Biquad::Type::BandPass, 2200.0f * std::exp(-t / 0.35f) + 500.0f, 0.8f, kRate);
        const float env = std::min(1.0f, t / 0.006f) * std::exp(-t / 0.22f);
        s[i] = high.Process(band.Process(noise.Next())) * env * 1.6f;
    }
    // Droplets: short rising blips, thinning out.
    Synth::Noise rnd(43);
    for (int k = 0; k < 28; ++k) {
        const float u = rnd.Uniform(0.0f, 1.0f);
        // Squaring u crowds the droplets towards the beginning: u = 0.5 gives 0.24 s, so about
        // half of them start in the first quarter of the 0.8 s range. The gain falls with the same
        // u, so later ones are also quieter.
        const float start = 0.04f + 0.8f * u * u;
        const float f0 = rnd.Uniform(500.0f, 1600.0f);
        const float gain = 0.35f * (1.0f - 0.7f * u);
        // Over its 0.05 s a droplet rises to 1.6 times its first pitch, for example from 1000 to
        // 1600 Hz.
        AddChirp(
            s, start, 0.05f, gain, [f0](float t) { return f0 * (1.0f + 12.0f * t); },
            [](float t) { return std::min(1.0f, t / 0.002f) * std::exp(-t / 0.012f); });
    }
    return Finish(std::move(s), 0.8f, 0.1f);
}

std::vector<float> SoundEffects::Coin() {
    std::vector<float> s = Buffer(kCoinSeconds);
    // Two bright notes, B5 then E6, with a few odd partials for the metal ring.
    auto note = [&](float start, float hz, float tau, float gain) {
        // A note has no end of its own: it rings until the buffer stops, and Finish fades whatever
        // is left.
        const auto first = static_cast<std::size_t>(start * kRate);
        Synth::Phasor o1(hz, kRate), o3(hz * 3.0f, kRate), o5(hz * 5.02f, kRate);
        Synth::Decay decay(tau, kRate), ring(0.05f, kRate);
        for (std::size_t i = first; i < s.size(); ++i) {
            const float t = static_cast<float>(i - first) / kRate;
            const float env = std::min(1.0f, t / 0.002f) * decay.Next();
            const float v = Synth::SineP(o1.Next()) + 0.28f * Synth::SineP(o3.Next()) +
                            0.12f * Synth::SineP(o5.Next()) * ring.Next();
            s[i] += gain * env * v;
        }
    };
    // The first note decays quickly, so it is mostly gone when the second enters at 75 ms; that
    // one rings over four times as long and carries the sound.
    note(0.0f, Synth::NoteHz(83), 0.05f, 0.8f);
    note(0.075f, Synth::NoteHz(88), 0.22f, 1.0f);
    return Finish(std::move(s), 0.7f, 0.08f);
}

namespace {
// Air rushing past: band-passed noise whose centre rises and falls with a bell envelope.
std::vector<float> Swish(float seconds, std::uint32_t seed, float lowHz, float peakHz, float endHz,
                         float q) {
    std::vector<float> s = Buffer(seconds);
    Synth::Noise noise(seed);
    Biquad band, band2;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(s.size());
        // Retuned every 32 samples, which saves work and is still smooth to the ear. Both branches
        // give peakHz at u = 0.45, so the sweep has no jump there; Whoosh goes from 350 up to 2400
        // and down to 700 Hz.
        if (i % 32 == 0) {
            const float hz = u < 0.45f ? lowHz + (peakHz - lowHz) * (u / 0.45f)
                                       : peakHz + (endHz - peakHz) * ((u - 0.45f) / 0.55f);
            band.Set(Biquad::Type::BandPass, hz, q, kRate);
            band2.Set(Biquad::Type::BandPass, hz * 1.5f, q, kRate);
        }
        // Half a sine wave, squared: 0 at both ends and 1 in the middle, so the swish starts and
        // stops without a step.
        const float bell = std::pow(std::sin(Synth::kTwoPi * 0.5f * u), 2.0f);
        const float n = noise.Next();
        s[i] = (band.Process(n) + 0.5f * band2.Process(n)) * bell;
    }
    return s;
}
}  // namespace

std::vector<float> SoundEffects::Whoosh() {
    return Finish(Swish(kWhooshSeconds, 53, 350.0f, 2400.0f, 700.0f, 1.4f), 0.7f, 0.05f);
}

std::vector<float> SoundEffects::Pop() {
    std::vector<float> s = Buffer(kPopSeconds);
    // Starts at 1060 Hz and falls towards 260 Hz, reaching about 554 Hz after 12 ms; this fast
    // drop makes the pop.
    AddChirp(
        s, 0.0f, kPopSeconds, 1.0f, [](float t) { return 260.0f + 800.0f * std::exp(-t / 0.012f); },
        [](float t) { return std::min(1.0f, t / 0.001f) * std::exp(-t / 0.03f); });
    Synth::Noise noise(61);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] += noise.Next() * std::exp(-T(i) / 0.002f) * 0.4f;
    return Finish(std::move(s), 0.8f, 0.03f);
}

std::vector<float> SoundEffects::Hammer() {
    // Swish also sizes the buffer that the low chirp is added to. Over the chirp's 0.45 s, t * 6.9
    // runs to about half a turn, so its pitch rises from 70 to 160 Hz and returns while its
    // envelope swells and fades with it.
    std::vector<float> s = Swish(kHammerSeconds, 67, 160.0f, 950.0f, 300.0f, 1.1f);
    // A low swoosh under the air: the weight of the head.
    AddChirp(
        s, 0.05f, 0.45f, 0.25f, [](float t) { return 70.0f + 90.0f * std::sin(t * 6.9f); },
        [](float t) { return std::pow(std::sin(std::min(1.0f, t / 0.45f) * 3.14159f), 2.0f); });
    return Finish(std::move(s), 0.75f, 0.05f);
}

std::vector<float> SoundEffects::PigBreak() {
    std::vector<float> s = Buffer(kPigBreakSeconds);
    Synth::Noise noise(71);
    Biquad crack;
    crack.Set(Biquad::Type::HighPass, 1800.0f, 0.7f, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // The crack assigns its samples, so it has to come before the thud and the shards, which
        // add to them.
        s[i] = crack.Process(noise.Next()) * std::exp(-t / 0.018f) * 1.2f;
    }
    AddChirp(
        s, 0.0f, 0.4f, 0.9f, [](float t) { return 70.0f + 60.0f * std::exp(-t / 0.04f); },
        [](float t) { return std::exp(-t / 0.1f); });
    // Shards: inharmonic pings of ceramic pieces, most right after the crack.
    Synth::Noise rnd(73);
    for (int k = 0; k < 36; ++k) {
        const float u = rnd.Uniform(0.0f, 1.0f);
        // As with the splash droplets, squaring u gathers the shards near the crack: u = 0.5
        // starts one at about 0.22 s.
        const float start = 0.01f + 0.85f * u * u;
        const float f = rnd.Uniform(1800.0f, 5200.0f);
        const float tau = rnd.Uniform(0.03f, 0.11f);
        const float gain = 0.28f * (1.0f - 0.6f * u);
        const auto first = static_cast<std::size_t>(start * kRate);
        Synth::Phasor o1(f, kRate), o2(f * 2.76f, kRate), o3(f * 5.4f, kRate);
        Synth::Decay decay(tau, kRate);
        // After six decay times a ping is down to about a quarter of a percent, so rendering stops
        // there, or at the end of the buffer if that comes first.
        const std::size_t end =
            std::min(s.size(), first + static_cast<std::size_t>(tau * 6 * kRate));
        for (std::size_t i = first; i < end; ++i) {
            const float v = Synth::SineP(o1.Next()) + 0.5f * Synth::SineP(o2.Next()) +
                            0.25f * Synth::SineP(o3.Next());
            s[i] += gain * decay.Next() * v;
        }
        // A little rattle with each piece.
        for (std::size_t i = first; i < s.size() && i < first + 400; ++i)
            s[i] += noise.Next() * 0.12f * (1.0f - static_cast<float>(i - first) / 400.0f);
    }
    // Clipped once after all the pieces are summed, because many of them overlap near the start
    // and their total can go far beyond 1.
    for (float& x : s) x = Synth::SoftClip(x);
    return Finish(std::move(s), 0.85f, 0.15f);
}

std::vector<float> SoundEffects::WheelTick() {
    std::vector<float> s = Buffer(kWheelTickSeconds);
    Synth::Noise noise(83);
    Biquad band;
    band.Set(Biquad::Type::BandPass, 3600.0f, 4.0f, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // Both layers are almost gone after 25 ms, which keeps quick successive ticks apart. The
        // narrow band gives the noise a pitch of its own above the 2300 Hz tone.
        s[i] = band.Process(noise.Next()) * std::exp(-t / 0.004f) * 3.0f +
               std::sin(kTwoPi * 2300.0f * t) * std::exp(-t / 0.005f) * 0.5f;
    }
    return Finish(std::move(s), 0.6f, 0.01f);
}

// The ball glancing off a guard rail: a soft, dull knock with a faint ring of the metal, short
// enough to repeat at every bump along a rail without blurring into a scrape.
std::vector<float> SoundEffects::RailHit() {
    std::vector<float> s = Buffer(kRailHitSeconds);
    AddChirp(
        s, 0.0f, kRailHitSeconds, 1.0f,
        [](float t) { return 110.0f + 90.0f * std::exp(-t / 0.02f); },
        [](float t) { return std::min(1.0f, t / 0.002f) * std::exp(-t / 0.035f); });
    for (const float hz : {1320.0f, 2010.0f}) {
        AddChirp(
            s, 0.0f, kRailHitSeconds, 0.12f, [hz](float) { return hz; },
            [](float t) { return std::min(1.0f, t / 0.001f) * std::exp(-t / 0.06f); });
    }
    Synth::Noise noise(97);
    Biquad low;
    low.Set(Biquad::Type::LowPass, 1200.0f, 0.7f, kRate);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] += low.Process(noise.Next()) * std::exp(-T(i) / 0.008f) * 0.5f;
    return Finish(std::move(s), 0.55f, 0.04f);
}

}  // namespace zelvo::game
