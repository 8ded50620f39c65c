/*
 * Keeps the process-wide table of clips by name, with a mutex held for each access. The field
 * codec stores a clip in scene data as its name and looks it up here on loading.
 */
#include "engine/audio/SoundLibrary.h"

#include <map>
#include <mutex>

namespace zelvo::engine {
namespace {

struct Library {
    std::mutex mutex;
    // std::less<> lets Find search with a string_view without building a string.
    std::map<std::string, AudioClipPtr, std::less<>> clips;
};

Library& Lib() {
    // Built on first use, so Register also works during static initialisation.
    static Library library;
    return library;
}
}  // namespace

AudioClipPtr SoundLibrary::Find(std::string_view name) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    auto it = lib.clips.find(name);
    return it == lib.clips.end() ? nullptr : it->second;
}

std::vector<std::string> SoundLibrary::Names() {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    std::vector<std::string> names;
    for (const auto& [name, clip] : lib.clips) names.push_back(name);
    return names;
}

void SoundLibrary::Register(AudioClipPtr clip) {
    if (!clip) return;
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    // A clip of the same name is replaced; holders of the old one keep it alive. The key is read
    // before the assignment moves the pointer.
    lib.clips[clip->name()] = std::move(clip);
}

void SoundLibrary::SynthesizeAll() {
    std::vector<AudioClipPtr> all;
    {
        Library& lib = Lib();
        std::lock_guard<std::mutex> lock(lib.mutex);
        for (const auto& [name, clip] : lib.clips) all.push_back(clip);
    }
    // Runs on copies with the mutex released, so lookups are not held up by synthesis.
    for (const auto& clip : all) clip->pcm();
}

void FieldCodec<AudioClipPtr>::Load(AudioClipPtr& v, const Json& j, LoadContext&) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) detail::ThrowType("a sound name (string) or null", j);
    v = SoundLibrary::Find(j.get<std::string>());
    if (!v) {
        std::string known;
        // Lists the names in sorted order, as in "bell, click".
        for (const auto& n : SoundLibrary::Names()) known += (known.empty() ? "" : ", ") + n;
        throw AssetError("unknown sound \"" + j.get<std::string>() + "\" (known: " + known + ")");
    }
}

Json FieldCodec<AudioClipPtr>::Save(const AudioClipPtr& v) { return v ? Json(v->name()) : Json(); }

}  // namespace zelvo::engine
