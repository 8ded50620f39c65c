/*
 * Holds one function pointer, replaced by Register and called by Build, which fails while it is
 * null.
 */
#include "engine/core/SceneReader.h"

namespace zelvo::engine {
namespace {
SceneReader::Reader& Registered() {
    // Function-local with a constant start value, so it is ready even for a Register call made
    // during static initialization.
    static SceneReader::Reader reader = nullptr;
    return reader;
}
}  // namespace

bool SceneReader::Register(Reader reader) {
    Registered() = reader;
    return true;
}

LoadResult SceneReader::Build(Scene& scene, const std::string& assetPath) {
    if (!Registered()) return LoadResult::Fail(assetPath + ": no scene reader is linked in");
    return Registered()(scene, assetPath);
}

}  // namespace zelvo::engine
