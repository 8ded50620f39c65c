// Clips under the names the audio tests and their fixture scene use, as long as the tests
// expect, so the engine's tests need none of the game's sounds.
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLibrary.h"

namespace zelvo::engine::test {
namespace {

constexpr int kRate = 44100;

void Tone(const char* name, float seconds, int channels, float hz) {
    SoundLibrary::Register(AudioClip::FromRecipe(name, seconds, kRate, channels, [=] {
        const int frames = static_cast<int>(std::lround(seconds * kRate));
        std::vector<float> samples(static_cast<std::size_t>(frames * channels));
        for (int f = 0; f < frames; ++f) {
            const float v = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(f) / kRate);
            for (int c = 0; c < channels; ++c)
                samples[static_cast<std::size_t>(f) * static_cast<std::size_t>(channels) +
                        static_cast<std::size_t>(c)] = v;
        }
        return samples;
    }));
}

[[maybe_unused]] const bool kRegistered = [] {
    Tone("click", 0.08f, 1, 1200.0f);
    Tone("land", 0.45f, 1, 90.0f);
    Tone("roll", 2.0f, 1, 140.0f);
    Tone("pipe_roll", 2.0f, 1, 180.0f);
    Tone("coin", 0.7f, 1, 1500.0f);
    Tone("pop", 0.16f, 1, 600.0f);
    for (const char* music : {"music_1", "music_2", "music_3", "menu_music"})
        Tone(music, 12.0f, 2, 220.0f);
    return true;
}();

}  // namespace
}  // namespace zelvo::engine::test
