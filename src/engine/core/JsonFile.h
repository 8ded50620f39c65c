#pragma once
// Parses the JSON of scene, prefab and data files with a nesting limit, so a file nested
// thousands of levels deep is refused with a message instead of exhausting the stack of
// whatever walks the document later.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/LoadResult.h"

namespace zelvo::engine {

class JsonFile {
public:
    // Arrays and objects inside each other, counted from the document itself.
    static constexpr int kMaxDepth = 256;

    // Fails with the bare reason ("not valid JSON: ...", "... nested deeper than 256
    // levels"); the caller adds the file and the place.
    static LoadResult Parse(const std::string& text, nlohmann::json& out);
};

}  // namespace zelvo::engine
