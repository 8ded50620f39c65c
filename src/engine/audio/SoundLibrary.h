#pragma once
// The named clips every scene can use (the game registers its sounds, "click", "coin",
// "music_1", ..., when the program starts). A clip made from a recipe is synthesised on
// first use; its length is known at once.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zelvo::engine {

class SoundLibrary {
public:
    // Null when no clip has that name.
    static AudioClipPtr Find(std::string_view name);
    static std::vector<std::string> Names();
    // Adds or replaces a clip under its name.
    static void Register(AudioClipPtr clip);
    // Synthesises every clip that is not yet (a device build warms up off the main thread).
    static void SynthesizeAll();
};

}  // namespace zelvo::engine
