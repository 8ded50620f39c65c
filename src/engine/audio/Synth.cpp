/*
 * Builds the sine table, designs filter coefficients, runs the reverb and finishes rendered sample
 * buffers. Biquad::Set and the Reverb constructor do the trigonometry and allocation up front, so
 * the per-sample Process calls are left with table reads and simple arithmetic. The buffer helpers
 * work in place on interleaved samples, where frame i of channel c sits at i * channels + c, and
 * they need a channel count of at least 1.
 */
#include "engine/audio/Synth.h"

#include <algorithm>

namespace zelvo::engine {

Synth::SineTable::SineTable() {
    // The loop includes kTableSize itself, because interpolation from the last cell, index 4095,
    // also reads values[4096].
    for (int i = 0; i <= kTableSize; ++i)
        values[i] = std::sin(kTwoPi * static_cast<float>(i) / static_cast<float>(kTableSize));
}

// Replaces only the coefficients and keeps the sample history, so a running filter can be retuned
// without restarting from silence.
void Synth::Biquad::Set(Type type, float hz, float q, float rate, float gainDb) {
    // The upper limit stays below half the sample rate; at 44100 Hz it is 19845 Hz.
    hz = std::clamp(hz, 10.0f, rate * 0.45f);
    const float w = kTwoPi * hz / rate;
    const float cw = std::cos(w), sw = std::sin(w);
    // The floor on q keeps this division finite for a zero or negative q.
    const float alpha = sw / (2.0f * std::max(q, 0.05f));
    float nb0, nb1, nb2, na0, na1, na2;
    switch (type) {
        case Type::LowPass:
            nb0 = (1 - cw) / 2, nb1 = 1 - cw, nb2 = (1 - cw) / 2;
            na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
            break;
        case Type::HighPass:
            nb0 = (1 + cw) / 2, nb1 = -(1 + cw), nb2 = (1 + cw) / 2;
            na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
            break;
        case Type::BandPass:  // constant 0 dB peak gain
            nb0 = alpha, nb1 = 0, nb2 = -alpha;
            na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
            break;
        case Type::Peak:
        default: {
            // The divisor is 40, not 20, because a multiplies the numerator and divides the
            // denominator, so the centre gain is a squared: 6 dB gives a = 1.41 and a gain of
            // about 2.
            const float a = std::pow(10.0f, gainDb / 40.0f);
            nb0 = 1 + alpha * a, nb1 = -2 * cw, nb2 = 1 - alpha * a;
            na0 = 1 + alpha / a, na1 = -2 * cw, na2 = 1 - alpha / a;
            break;
        }
    }
    // Dividing by na0 makes the leading feedback coefficient 1, which Process relies on by leaving
    // it out.
    b0 = nb0 / na0, b1 = nb1 / na0, b2 = nb2 / na0, a1 = na1 / na0, a2 = na2 / na0;
}

Synth::Reverb::Reverb(float rate, float roomSize, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      damp_(std::clamp(damping, 0.0f, 1.0f) * 0.4f) {
    // Classic tunings at 44.1 kHz, scaled to the rate; the right side is spread a little.
    static const int kComb[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kAll[] = {556, 441, 341, 225};
    // Scaling keeps the delay times the same at other rates: at 48000 Hz the 1116-sample comb
    // becomes 1214 samples.
    const float scale = rate / 44100.0f;
    for (int c : kComb) {
        combsL_.push_back({std::vector<float>(static_cast<std::size_t>(c * scale), 0.0f)});
        combsR_.push_back({std::vector<float>(static_cast<std::size_t>((c + 23) * scale), 0.0f)});
    }
    for (int a : kAll) {
        allL_.push_back({std::vector<float>(static_cast<std::size_t>(a * scale), 0.0f)});
        allR_.push_back({std::vector<float>(static_cast<std::size_t>((a + 23) * scale), 0.0f)});
    }
}

void Synth::Reverb::Process(float inL, float inR, float& outL, float& outR) {
    const float in = (inL + inR) * 0.015f;
    float l = 0.0f, r = 0.0f;
    // Each comb returns its oldest sample and writes back the input plus a low-passed copy of that
    // sample. The feedback is at most 0.98, so the tail dies away.
    auto comb = [&](Comb& c) {
        const float y = c.buf[c.pos];
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.buf[c.pos] = in + c.store * feedback_;
        if (++c.pos >= c.buf.size()) c.pos = 0;
        return y;
    };
    for (auto& c : combsL_) l += comb(c);
    for (auto& c : combsR_) r += comb(c);
    auto allpass = [](AllPass& a, float x) {
        const float b = a.buf[a.pos];
        a.buf[a.pos] = x + b * 0.5f;
        if (++a.pos >= a.buf.size()) a.pos = 0;
        return b - x;
    };
    for (auto& a : allL_) l = allpass(a, l);
    for (auto& a : allR_) r = allpass(a, r);
    // Only the reverberated signal comes out; the dry input is not mixed in.
    outL = l;
    outR = r;
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float m = 0.0f;
    for (float s : samples) m = std::max(m, std::fabs(s));
    // A silent or empty buffer is left alone, since the gain would divide by almost zero.
    if (m <= 1e-9f) return;
    const float k = peak / m;
    for (float& s : samples) s *= k;
}

void Synth::FadeEdges(std::vector<float>& samples, int channels, float rate, float inSeconds,
                      float outSeconds) {
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const auto in = std::min(frames, static_cast<std::size_t>(inSeconds * rate));
    const auto out = std::min(frames, static_cast<std::size_t>(outSeconds * rate));
    for (std::size_t i = 0; i < in; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(in);
        for (int c = 0; c < channels; ++c) samples[i * channels + c] *= g;
    }
    for (std::size_t i = 0; i < out; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(out);
        // Counts back from the last frame, which gets gain 0. If the two fades overlap in a short
        // buffer, both gains apply.
        const std::size_t f = frames - 1 - i;
        for (int c = 0; c < channels; ++c) samples[f * channels + c] *= g;
    }
}

void Synth::CrossfadeLoop(std::vector<float>& samples, int channels, float rate, float seconds) {
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    // Capping the overlap at half the frames keeps the overhang from running into the head being
    // rewritten.
    const auto n = std::min(frames / 2, static_cast<std::size_t>(seconds * rate));
    const std::size_t loop = frames - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Equal-power blend of the overhang into the loop's start.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // With 1000 frames and n = 100, loop is 900: frame 0 becomes old frame 900, the natural
        // successor of frame 899, so the wrap is continuous.
        const float gIn = std::sin(t * kTwoPi * 0.25f), gOut = std::cos(t * kTwoPi * 0.25f);
        for (int c = 0; c < channels; ++c) {
            float& head = samples[i * channels + c];
            head = head * gIn + samples[(loop + i) * channels + c] * gOut;
        }
    }
    samples.resize(loop * static_cast<std::size_t>(channels));
}

}  // namespace zelvo::engine
