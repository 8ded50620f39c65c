/*
 * Holds a sound as 16-bit samples, either converted at once from floats or made later by a recipe.
 * Both ways end in ToPcm, and pcm() is the gate to the data: its once-flag lets one thread
 * synthesise while others wait. WriteWav goes through pcm() too, so saving a clip can trigger
 * synthesis.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace zelvo::engine {

AudioClip::AudioClip(std::string name, float length, int sampleRate, int channels, Recipe recipe)
    : name_(std::move(name)),
      length_(length),
      sampleRate_(sampleRate),
      channels_(std::clamp(channels, 1, 2)),
      recipe_(std::move(recipe)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  const std::vector<float>& samples, int sampleRate,
                                                  int channels) {
    channels = std::clamp(channels, 1, 2);
    // Length counts frames, not samples: 88200 stereo samples at 44100 Hz are 44100 frames, or 1
    // second.
    const float length = static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) /
                         static_cast<float>(sampleRate);
    auto clip = std::make_shared<AudioClip>(std::move(name), length, sampleRate, channels, nullptr);
    clip->pcm_ = ToPcm(samples);
    // Uses up the flag, so pcm() returns these samples without entering its synthesis step.
    std::call_once(clip->once_, [] {});
    clip->ready_ = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromRecipe(std::string name, float lengthSeconds,
                                                 int sampleRate, int channels, Recipe recipe) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, sampleRate, channels,
                                       std::move(recipe));
}

std::vector<std::int16_t> AudioClip::ToPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinity become silence, since clamp does not remove NaN. Scaling by 32767 maps
        // 1 to 32767, -1 to -32767 and 0.5 to 16384 after rounding.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

// Once call_once has returned, pcm_ no longer changes, so the reference can be read without a
// lock. If the recipe throws, the flag stays unset and the next call tries again.
const std::vector<std::int16_t>& AudioClip::pcm() const {
    std::call_once(once_, [this] {
        if (recipe_) {
            std::vector<float> samples = recipe_();
            // The length was promised before synthesis; keep it exact.
            samples.resize(static_cast<std::size_t>(frames()) * static_cast<std::size_t>(channels_),
                           0.0f);
            pcm_ = ToPcm(samples);
        }
        // synthesised() reads ready_ without passing through once_, so the flag needs its own
        // lock.
        std::lock_guard<std::mutex> lock(readyMutex_);
        ready_ = true;
    });
    return pcm_;
}

bool AudioClip::synthesised() const {
    std::lock_guard<std::mutex> lock(readyMutex_);
    return ready_;
}

bool AudioClip::WriteWav(const std::string& path, std::string* error) const {
    const std::vector<std::int16_t>& data = pcm();
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot open " + path + " for writing";
        return false;
    }
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(data.size() * 2);
    f.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header make 36, plus the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels_));
    u32(static_cast<std::uint32_t>(sampleRate_));
    // Bytes per second, then bytes per frame below: 44100 Hz stereo gives 176400 and 4.
    u32(static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
    u16(static_cast<std::uint16_t>(channels_ * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(data.data()), bytes);  // little-endian host
    if (!f) {
        if (error) *error = "writing " + path + " failed";
        return false;
    }
    return true;
}

}  // namespace zelvo::engine
