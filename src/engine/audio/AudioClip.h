#pragma once
// A sound in memory: 16-bit PCM, mono or interleaved stereo. Clips made from a recipe are
// synthesised once, on first use (any thread; the first caller does the work).
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace zelvo::engine {

class AudioClip {
public:
    using Recipe = std::function<std::vector<float>()>;  // interleaved samples in -1..1

    static std::shared_ptr<AudioClip> FromSamples(std::string name,
                                                  const std::vector<float>& samples, int sampleRate,
                                                  int channels = 1);
    // `lengthSeconds` must match what `recipe` makes; it is known before synthesis.
    static std::shared_ptr<AudioClip> FromRecipe(std::string name, float lengthSeconds,
                                                 int sampleRate, int channels, Recipe recipe);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    int frames() const {
        return static_cast<int>(std::lround(length_ * static_cast<float>(sampleRate_)));
    }
    // The PCM (synthesised now if it was not yet).
    const std::vector<std::int16_t>& pcm() const;
    bool synthesised() const;
    // A 16-bit PCM WAV file; false with `error` set when the file cannot be written.
    bool WriteWav(const std::string& path, std::string* error = nullptr) const;

    AudioClip(std::string name, float length, int sampleRate, int channels, Recipe recipe);

private:
    static std::vector<std::int16_t> ToPcm(const std::vector<float>& samples);

    std::string name_;
    float length_;
    int sampleRate_;
    int channels_;
    Recipe recipe_;
    mutable std::once_flag once_;
    mutable std::vector<std::int16_t> pcm_;
    mutable bool ready_ = false;
    mutable std::mutex readyMutex_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Scene files name clips of the SoundLibrary: "clip": "coin" (null for none).
template <>
struct FieldCodec<AudioClipPtr> {
    static const char* Kind() { return "audioclip"; }
    static void Load(AudioClipPtr& v, const Json& j, LoadContext& ctx);
    static Json Save(const AudioClipPtr& v);
    static void Copy(AudioClipPtr& d, const AudioClipPtr& s, const CopyContext&) { d = s; }
};

}  // namespace zelvo::engine
