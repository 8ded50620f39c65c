#pragma once
// How the engine turns a build-list entry's file into objects. The core knows nothing of
// scene files: the scene folder registers its reader here when the program starts.
#include <string>

#include "engine/core/LoadResult.h"

namespace zelvo::engine {

class Scene;

class SceneReader {
public:
    // Builds the file's objects into `scene` as roots; they are not live yet.
    using Reader = LoadResult (*)(Scene& scene, const std::string& assetPath);
    static bool Register(Reader reader);
    // Fails with a message when no reader is linked in.
    static LoadResult Build(Scene& scene, const std::string& assetPath);
};

}  // namespace zelvo::engine
