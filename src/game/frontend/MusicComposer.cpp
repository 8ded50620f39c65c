/*
 * Synthesizes short stereo music loops from note tables. SongOf turns a piece into a Song of
 * chords, bass roots, melody and levels, and the Add functions each mix one part of it into a
 * shared Mix of left, right and reverb-send buffers. Render runs them in turn, then adds reverb,
 * filters the top, folds the ringing tail back onto the loop's start, clips and normalizes. Times
 * in a Song are in beats and become seconds only through the beat length that Render passes down.
 * Length and Render both take the loop size from LoopFrames, so they agree to the frame.
 */
#include "game/frontend/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/Synth.h"

namespace zelvo::game {

using engine::Synth;
namespace {
using Biquad = Synth::Biquad;
// A float copy for the free functions here. Inside MusicComposer's own members the plain name
// kRate finds the class's int constant instead; the value is the same, and dividing a float by it
// stays a float division.
constexpr float kRate = static_cast<float>(MusicComposer::kRate);
constexpr float kTwoPi = Synth::kTwoPi;
// Must outlast the longest voice started before the loop end. The pad rings 1.6 s past its bar and
// a bell 1.4 s past its note, which leaves the rest of the 3 s for the reverb to die down.
constexpr float kTail = 3.0f;  // rendered past the loop end, then folded onto its start

// Picks the branch of the switch in AddLead; a new value needs its own case there, or the melody
// is silent.
enum class Lead { Bell, Marimba, EPiano };
// Eighths step half a beat and Sixteenths a quarter. With None, AddArp returns at once and
// arpLevel has no effect.
enum class Arp { None, Eighths, Sixteenths };

// Both times are in beats from the start of the loop, not of the bar: beat 9.5 is the third bar,
// one and a half beats in. The pitch is a MIDI note number.
struct Note {
    float beat;
    float beats;
    int midi;
};

// SongOf fills this by position, so adding or moving a field means changing each table in step.
// The number of chords sets the loop length at four beats a bar, and bass should hold as many
// entries as chords, since AddBass walks its own list and AddPad the other.
struct Song {
    float bpm;
    std::vector<std::array<int, 4>> chords;  // pad voicing per bar
    std::vector<int> bass;                   // root per bar
    std::vector<Note> melody;
    Lead lead;
    Arp arp;
    bool kick, snare, shaker;
    float padCutoff;
    float padLevel, leadLevel, arpLevel, bassLevel, drumLevel;
    float reverbRoom;
};

// In each table a melody note ends where the next begins, and the last ends at beat 16, the end of
// the fourth bar. Keep that when editing, or the tune gains gaps or overlaps, and a note placed
// past beat 16 would sound over the start of the loop.
Song SongOf(MusicComposer::Piece piece) {
    switch (piece) {
        // No percussion here: the three drum switches are off and the drum level is 0, so AddDrums
        // returns before doing any work. The eighth-note arpeggio carries the pulse instead.
        case MusicComposer::Piece::Menu:
            // F major, unhurried: Fmaj7 - Am7 - Bbmaj7/F - Cadd9.
            return Song{76.0f,
                        {{53, 57, 60, 64}, {52, 55, 57, 60}, {53, 57, 58, 62}, {52, 55, 60, 62}},
                        {41, 45, 46, 48},
                        {{0, 1.5f, 69},
                         {1.5f, 0.5f, 72},
                         {2, 1.5f, 76},
                         {3.5f, 0.5f, 77},
                         {4, 1, 76},
                         {5, 1, 72},
                         {6, 2, 69},
                         {8, 1.5f, 74},
                         {9.5f, 0.5f, 77},
                         {10, 1, 81},
                         {11, 1, 79},
                         {12, 1.5f, 76},
                         {13.5f, 0.5f, 74},
                         {14, 1, 72},
                         {15, 1, 67}},
                        Lead::Bell,
                        Arp::Eighths,
                        false,
                        false,
                        false,
                        1100.0f,
                        0.55f,
                        0.5f,
                        0.22f,
                        0.4f,
                        0.0f,
                        0.85f};
        // The bass steps down 36, 35, 33 before rising to 41; the 35 is a B under the second
        // voicing, which makes it G/B. The arpeggio is off because the melody is already busy with
        // half-beat notes.
        case MusicComposer::Piece::Level1:
            // C major, playful: C - G/B - Am - F.
            return Song{104.0f,
                        {{52, 55, 60, 64}, {50, 55, 59, 62}, {52, 57, 60, 64}, {53, 57, 60, 65}},
                        {36, 35, 33, 41},
                        {{0, .5f, 76},     {.5f, .5f, 79},   {1, .5f, 81},    {1.5f, 1, 79},
                         {2.5f, .5f, 76},  {3, .5f, 74},     {3.5f, .5f, 72}, {4, .5f, 74},
                         {4.5f, .5f, 79},  {5, 1, 83},       {6, .5f, 81},    {6.5f, .5f, 79},
                         {7, 1, 74},       {8, .5f, 72},     {8.5f, .5f, 76}, {9, 1, 81},
                         {10, .5f, 79},    {10.5f, .5f, 76}, {11, .5f, 72},   {11.5f, .5f, 74},
                         {12, .5f, 72},    {12.5f, .5f, 69}, {13, 1, 72},     {14, .5f, 74},
                         {14.5f, .5f, 76}, {15, 1, 79}},
                        Lead::Marimba,
                        Arp::None,
                        true,
                        true,
                        true,
                        1500.0f,
                        0.42f,
                        0.5f,
                        0.0f,
                        0.5f,
                        0.45f,
                        0.7f};
        // At 96 beats a minute a beat lasts 0.625 s, so the four bars take exactly 10 s.
        case MusicComposer::Piece::Level2:
            // B minor, mellow groove: Bm - G - D - A.
            return Song{96.0f,
                        {{50, 54, 59, 62}, {50, 55, 59, 62}, {50, 54, 57, 62}, {49, 52, 57, 61}},
                        {47, 43, 50, 45},
                        {{0, 1, 78},
                         {1, .5f, 74},
                         {1.5f, .5f, 71},
                         {2, 1, 74},
                         {3, 1, 76},
                         {4, 1.5f, 74},
                         {5.5f, .5f, 71},
                         {6, .5f, 69},
                         {6.5f, 1.5f, 71},
                         {8, 1, 69},
                         {9, .5f, 74},
                         {9.5f, .5f, 78},
                         {10, 1, 81},
                         {11, 1, 78},
                         {12, 1.5f, 76},
                         {13.5f, .5f, 73},
                         {14, 1, 76},
                         {15, .5f, 69},
                         {15.5f, .5f, 73}},
                        Lead::EPiano,
                        Arp::None,
                        true,
                        true,
                        true,
                        1200.0f,
                        0.45f,
                        0.45f,
                        0.0f,
                        0.45f,
                        0.38f,
                        0.8f};
        // Shares its table with default, so a value outside the enum still returns a complete
        // Song. The snare is off here, which also drops the kick on the third beat in AddDrums.
        case MusicComposer::Piece::Level3:
        default:
            // E-flat major, dreamy: Ebmaj7 - Cm7 - Abmaj7 - Bb.
            return Song{88.0f,
                        {{51, 55, 58, 62}, {51, 55, 58, 60}, {51, 55, 56, 60}, {50, 53, 58, 62}},
                        {39, 36, 44, 46},
                        {{0, 2, 79},
                         {2, 1, 82},
                         {3, 1, 79},
                         {4, 1, 79},
                         {5, 1, 77},
                         {6, 2, 75},
                         {8, 1, 72},
                         {9, 1, 75},
                         {10, 1.5f, 79},
                         {11.5f, .5f, 80},
                         {12, 2, 77},
                         {14, 1, 74},
                         {15, 1, 70}},
                        Lead::Bell,
                        Arp::Sixteenths,
                        true,
                        false,
                        true,
                        1000.0f,
                        0.5f,
                        0.42f,
                        0.2f,
                        0.4f,
                        0.25f,
                        0.9f};
    }
}

std::size_t LoopFrames(const Song& s) {
    const float seconds = static_cast<float>(s.chords.size()) * 4.0f * 60.0f / s.bpm;
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Stereo mix buffers: dry, plus a mono send into the reverb.
struct Mix {
    // The three buffers have the same length, and frames() reads it from left alone.
    std::vector<float> left, right, send;
    explicit Mix(std::size_t frames)
        : left(frames, 0.0f), right(frames, 0.0f), send(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
    // Adds `count` frames of voice `fn(t)` at `start` seconds, panned (-1 left .. 1 right).
    template <class Fn>
    void Add(float start, float seconds, float pan, float sendLevel, Fn fn) {
        // A negative start is moved to 0, and the loop below drops whatever would run past the end
        // of the buffers.
        const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
        const auto count = static_cast<std::size_t>(seconds * kRate);
        // Equal-power panning: the pan maps to an angle from 0 to a quarter turn, so the squares
        // of the two gains add up to 1. Pan 0 gives about 0.707 on each side, and -1 gives 1 on
        // the left and 0 on the right.
        const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * (kTwoPi / 8.0f);
        const float gl = std::cos(angle), gr = std::sin(angle);
        for (std::size_t k = 0; k < count && first + k < frames(); ++k) {
            // Called once per frame in rising order, and the one value goes to all three buffers.
            // The voices advance their oscillators and decays inside fn, so a second call per
            // frame would raise their pitch and shorten them.
            const float v = fn(static_cast<float>(k) * (1.0f / kRate));
            left[first + k] += v * gl;
            right[first + k] += v * gr;
            send[first + k] += v * sendLevel;
        }
    }
};

void AddPad(Mix& mix, const Song& song, float beat) {
    // One chord a bar: four voices of two detuned saws and a sub sine, spread across the
    // stereo field, through one low-pass per side and one shared envelope.
    const float bar = 4.0f * beat;
    // Each chord is rendered this much longer than its bar, so it fades out underneath the next
    // chord's slow attack. The last chord's release lands in the tail and is folded onto the first
    // bar.
    const float release = 1.6f;
    const float gain = song.padLevel * 0.22f;
    // Seven cents as a frequency ratio, about 1.004. The slow beating between the two saws gives
    // the pad its movement.
    const float detune = std::exp2(7.0f / 1200.0f);
    for (std::size_t b = 0; b < song.chords.size(); ++b) {
        // Placeholders that the loop below overwrites. Voice v owns slots 3v (saw), 3v + 1
        // (detuned saw) and 3v + 2 (sine an octave lower).
        std::array<Synth::Phasor, 12> osc{
            Synth::Phasor(0, kRate), Synth::Phasor(0, kRate), Synth::Phasor(0, kRate),
            Synth::Phasor(0, kRate), Synth::Phasor(0, kRate), Synth::Phasor(0, kRate),
            Synth::Phasor(0, kRate), Synth::Phasor(0, kRate), Synth::Phasor(0, kRate),
            Synth::Phasor(0, kRate), Synth::Phasor(0, kRate), Synth::Phasor(0, kRate)};
        std::array<float, 4> gl{}, gr{};
        for (int v = 0; v < 4; ++v) {
            const float hz = Synth::NoteHz(static_cast<float>(song.chords[b][v]));
            // The differing start phases keep the saws of a chord from jumping at the same instant
            // on its first frame.
            osc[3 * v] = Synth::Phasor(hz, kRate, 0.13f * static_cast<float>(v));
            osc[3 * v + 1] = Synth::Phasor(hz * detune, kRate, 0.57f * static_cast<float>(v));
            osc[3 * v + 2] = Synth::Phasor(hz * 0.5f, kRate);
            // Spreads the voices at pans -0.6, -0.2, 0.2 and 0.6, with the same equal-power rule
            // as Mix::Add. The pad writes to the buffers itself because its filters work on the
            // sum of the voices for each side.
            const float angle = (-0.6f + 0.4f * static_cast<float>(v) + 1.0f) * (kTwoPi / 8.0f);
            gl[v] = std::cos(angle);
            gr[v] = std::sin(angle);
        }
        Biquad lpL, lpR;
        lpL.Set(Biquad::Type::LowPass, song.padCutoff, 0.6f, kRate);
        lpR.Set(Biquad::Type::LowPass, song.padCutoff, 0.6f, kRate);
        const auto first = static_cast<std::size_t>(static_cast<float>(b) * bar * kRate);
        const auto count = static_cast<std::size_t>((bar + release) * kRate);
        for (std::size_t k = 0; k < count && first + k < mix.frames(); ++k) {
            float l = 0.0f, r = 0.0f;
            for (int v = 0; v < 4; ++v) {
                Synth::Phasor& a = osc[3 * v];
                Synth::Phasor& c = osc[3 * v + 1];
                const float x =
                    0.5f * (Synth::Saw(a.Next(), a.step) + Synth::Saw(c.Next(), c.step)) +
                    0.35f * Synth::SineP(osc[3 * v + 2].Next());
                l += x * gl[v];
                r += x * gr[v];
            }
            const float t = static_cast<float>(k) * (1.0f / kRate);
            // The bar is the held length and the release follows it, so the envelope has run out
            // when the loop ends at bar + release and the cut makes no click.
            const float env = gain * Synth::Adsr(t, 0.7f, 0.8f, 0.75f, release, bar);
            l = lpL.Process(l) * env;
            r = lpR.Process(r) * env;
            mix.left[first + k] += l;
            mix.right[first + k] += r;
            mix.send[first + k] += 0.5f * (l + r) * 0.7f;
        }
    }
}

void AddBass(Mix& mix, const Song& song, float beat) {
    // Root on the one, a push on the and-of-two, the fifth on three, the root on four.
    static const std::array<std::pair<float, int>, 4> kPattern = {
        {{0.0f, 0}, {1.5f, 0}, {2.0f, 7}, {3.0f, 0}}};
    // Bar b starts at beat 4b. The interval is in semitones above the root, so 7 is the fifth: a
    // root of 45 plays 52 on the third beat.
    for (std::size_t b = 0; b < song.bass.size(); ++b) {
        for (const auto& [at, interval] : kPattern) {
            const float hz = Synth::NoteHz(static_cast<float>(song.bass[b] + interval));
            Synth::Phasor osc(hz, kRate), octave(2.0f * hz, kRate);
            const float length = beat * 0.9f;
            const float gain = song.bassLevel * 0.55f;
            // The 0.15 s beyond the held length leaves room for the 0.12 s release; a shorter
            // margin would cut the note off before it reached silence.
            mix.Add((static_cast<float>(b) * 4.0f + at) * beat, length + 0.15f, 0.0f, 0.05f,
                    [&](float t) {
                        const float env = Synth::Adsr(t, 0.006f, 0.25f, 0.55f, 0.12f, length);
                        return gain * env *
                               (Synth::SineP(osc.Next()) + 0.25f * Synth::Triangle(octave.Next()));
                    });
        }
    }
}

void AddLead(Mix& mix, const Song& song, float beat) {
    for (const Note& n : song.melody) {
        const float hz = Synth::NoteHz(static_cast<float>(n.midi));
        const float length = n.beats * beat;
        const float gain = song.leadLevel * 0.3f;
        switch (song.lead) {
            case Lead::Bell: {
                // Higher partials get shorter decays, so the strike is bright and the ring is
                // nearly pure. The lambda below captures these by reference, so their state
                // carries on from frame to frame although Add takes its function by value.
                Synth::Decay d1(0.9f, kRate), d2(0.35f, kRate), d3(0.12f, kRate), rel(0.35f, kRate);
                Synth::Phasor o1(hz, kRate), o2(2.0f * hz, kRate), o3(3.01f * hz, kRate),
                    lfo(5.0f, kRate);
                mix.Add(n.beat * beat, length + 1.4f, 0.1f, 0.6f, [&](float t) {
                    // A slight vibrato that grows in, on the fundamental only.
                    const float vib = 0.003f * std::min(1.0f, t / 0.4f) * Synth::SineP(lfo.Next());
                    // Nudges the phase by at most 0.3 percent of a step, five times a second, so
                    // the pitch wavers around the note. The swing goes both ways, hence the wrap
                    // for a phase that falls just below 0.
                    o1.phase += o1.step * vib;
                    if (o1.phase < 0.0f) o1.phase += 1.0f;
                    const float body = Synth::SineP(o1.Next()) +
                                       0.35f * Synth::SineP(o2.Next()) * d2.Next() +
                                       0.12f * Synth::SineP(o3.Next()) * d3.Next();
                    // The release decay is stepped only once the note's length has passed, so it
                    // starts from its beginning there and not at the strike. The extra 1.4 s given
                    // to Add is the time it has to fade.
                    const float off = t > length ? rel.Next() : 1.0f;
                    return gain * std::min(1.0f, t / 0.004f) * d1.Next() * off * body;
                });
            } break;
            case Lead::Marimba: {
                // No release stage: the bar rings down by itself whatever the note's length, which
                // here only decides how long the voice is rendered. The partial near four times
                // the pitch fades about nine times faster and gives the knock of the mallet.
                Synth::Decay d1(0.28f, kRate), d2(0.03f, kRate);
                Synth::Phasor o1(hz, kRate), o2(3.93f * hz, kRate);
                mix.Add(n.beat * beat, length + 0.6f, -0.1f, 0.35f, [&](float t) {
                    const float body =
                        Synth::SineP(o1.Next()) + 0.4f * Synth::SineP(o2.Next()) * d2.Next();
                    return gain * 1.2f * std::min(1.0f, t / 0.002f) * d1.Next() * body;
                });
            } break;
            case Lead::EPiano: {
                Synth::Decay d1(1.1f, kRate), di(0.25f, kRate), rel(0.25f, kRate);
                Synth::Phasor o(hz, kRate);
                mix.Add(n.beat * beat, length + 1.0f, 0.05f, 0.4f, [&](float t) {
                    const float p = o.Next();
                    // The depth of the phase modulation falls towards 0.2, so the tone starts
                    // bright and mellows. It is divided by kTwoPi because Sine takes its phase in
                    // cycles, while the index is in radians.
                    const float index = 1.2f * di.Next() + 0.2f;
                    const float fm = Synth::Sine(p + index * Synth::SineP(p) / kTwoPi);
                    const float off = t > length ? rel.Next() : 1.0f;
                    return gain * std::min(1.0f, t / 0.003f) * d1.Next() * off * fm;
                });
            } break;
        }
    }
}

void AddArp(Mix& mix, const Song& song, float beat) {
    if (song.arp == Arp::None) return;
    const float step = song.arp == Arp::Eighths ? 0.5f : 0.25f;
    static const int kUpDown[] = {0, 1, 2, 3, 2, 1};
    // Runs on across bars and is not reset. Eighths play 8 steps a bar, a multiple of 4, so each
    // bar starts on the lowest voice. Sixteenths play 16 against a pattern of 6, so the second bar
    // enters at 16 % 6 = 4, on voice 2.
    int k = 0;
    for (std::size_t b = 0; b < song.chords.size(); ++b) {
        // The small margin keeps a step that lands on beat 4 out of this bar; it belongs to the
        // next one.
        for (float at = 0.0f; at < 4.0f - 1e-3f; at += step, ++k) {
            const int idx = song.arp == Arp::Eighths ? (k % 4) : kUpDown[k % 6];
            const float hz = Synth::NoteHz(static_cast<float>(song.chords[b][idx] + 12));
            Synth::Phasor osc(hz, kRate);
            Biquad lp;
            lp.Set(Biquad::Type::LowPass, 2200.0f, 0.7f, kRate);
            // Even steps are louder and sit on the left, odd ones are softer and sit on the right.
            const float accent = (k % 2 == 0) ? 1.0f : 0.75f;
            const float gain = song.arpLevel * 0.25f * accent;
            Synth::Decay d(0.14f, kRate);
            mix.Add((static_cast<float>(b) * 4.0f + at) * beat, 0.5f, (k % 2 == 0) ? -0.45f : 0.45f,
                    0.6f, [&](float t) {
                        const float p = osc.Next();
                        return gain * std::min(1.0f, t / 0.003f) * d.Next() *
                               lp.Process(0.6f * Synth::Saw(p, osc.step) + 0.4f * Synth::SineP(p));
                    });
        }
    }
}

void AddDrums(Mix& mix, const Song& song, float beat) {
    if (song.drumLevel <= 0.0f) return;
    const int beats = static_cast<int>(song.chords.size()) * 4;
    // One generator serves the snare and shaker hits of the whole song, so they do not repeat the
    // same burst. Adding, removing or reordering hits changes the noise of those after it.
    Synth::Noise noise(101);
    for (int i = 0; i < beats; ++i) {
        const float at = static_cast<float>(i) * beat;
        const bool strong = i % 2 == 0;
        // Beat 0 of each bar has a kick; beat 2 gets one only in songs with a snare, which then
        // answers on beats 1 and 3.
        if (song.kick && (i % 4 == 0 || (i % 4 == 2 && song.snare))) {
            double p = 0.0;
            Synth::Decay sweep(0.03f, kRate), body(0.12f, kRate);
            mix.Add(at, 0.35f, 0.0f, 0.0f, [&](float) {
                // The frequency changes on each frame, so the phase is summed step by step. It
                // slides down towards 48 Hz as the sweep decays, which gives the thump.
                p += (48.0f + 70.0f * sweep.Next()) / kRate;
                return song.drumLevel * 0.7f * body.Next() * Synth::Sine(p);
            });
        }
        if (song.snare && !strong) {
            Biquad band;
            band.Set(Biquad::Type::BandPass, 1800.0f, 0.9f, kRate);
            double p = 0.0;
            Synth::Decay rattle(0.07f, kRate), tone(0.04f, kRate);
            mix.Add(at, 0.3f, 0.1f, 0.5f, [&](float) {
                p += 190.0f / kRate;
                return song.drumLevel * (0.35f * band.Process(noise.Next()) * rattle.Next() +
                                         0.12f * Synth::Sine(p) * tone.Next());
            });
        }
        if (song.shaker) {
            for (int half = 0; half < 2; ++half) {
                Biquad high;
                high.Set(Biquad::Type::HighPass, 6500.0f, 0.7f, kRate);
                // The hit between two beats is the louder one, 0.16 against 0.09, for an off-beat
                // lilt.
                const float level = song.drumLevel * (half == 1 ? 0.16f : 0.09f);
                Synth::Decay d(0.022f, kRate);
                mix.Add(at + 0.5f * beat * static_cast<float>(half), 0.08f, 0.35f, 0.2f,
                        [&](float t) {
                            const float env = std::min(1.0f, t / 0.004f) * d.Next();
                            return level * env * high.Process(noise.Next());
                        });
            }
        }
    }
}
}  // namespace

float MusicComposer::Length(Piece piece) {
    return static_cast<float>(LoopFrames(SongOf(piece))) / kRate;
}

// The parts only add to the mix, so their order does not matter, but the steps after them do:
// reverb and filters must run before the fold so that their own ringing is folded too, and the
// level is set last.
std::vector<float> MusicComposer::Render(Piece piece) {
    const Song song = SongOf(piece);
    const float beat = 60.0f / song.bpm;
    const std::size_t loop = LoopFrames(song);
    Mix mix(loop + static_cast<std::size_t>(kTail * kRate));
    AddPad(mix, song, beat);
    AddBass(mix, song, beat);
    AddLead(mix, song, beat);
    AddArp(mix, song, beat);
    AddDrums(mix, song, beat);

    Synth::Reverb reverb(kRate, song.reverbRoom, 0.5f);
    Biquad lowL, lowR;  // a gentle top cut keeps the whole mix soft
    lowL.Set(Biquad::Type::LowPass, 9000.0f, 0.7f, kRate);
    lowR.Set(Biquad::Type::LowPass, 9000.0f, 0.7f, kRate);
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        float wl, wr;
        // The same mono send feeds both inputs; the stereo width of the wet signal comes out of wl
        // and wr.
        reverb.Process(mix.send[i], mix.send[i], wl, wr);
        mix.left[i] = lowL.Process(mix.left[i] + 0.35f * wl);
        mix.right[i] = lowR.Process(mix.right[i] + 0.35f * wr);
    }
    // What rings past the end belongs to the start of the next pass of the loop.
    for (std::size_t i = loop; i < mix.frames(); ++i) {
        mix.left[i - loop] += mix.left[i];
        mix.right[i - loop] += mix.right[i];
    }
    std::vector<float> out(loop * 2);
    for (std::size_t i = 0; i < loop; ++i) {
        // Clipping comes after the fold because the folded tail raises the level of the opening
        // frames.
        out[2 * i] = Synth::SoftClip(mix.left[i] * 1.2f);
        out[2 * i + 1] = Synth::SoftClip(mix.right[i] * 1.2f);
    }
    // Both channels are scaled together as one buffer, so the stereo balance is kept.
    Synth::Normalize(out, 0.75f);
    return out;
}

}  // namespace zelvo::game
