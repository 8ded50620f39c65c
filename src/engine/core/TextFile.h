#pragma once
// Reads a text file the game was pointed at (a script, the settings, an asset): only a
// regular file under a size limit, so a device (/dev/zero) or a FIFO cannot hang or flood
// the game. A leading UTF-8 byte-order mark is dropped.
#include <cstddef>
#include <string>

#include "engine/core/LoadResult.h"

namespace zelvo::engine {

class TextFile {
public:
    static constexpr std::size_t kSmallLimit = std::size_t{1} << 20;   // scripts, settings
    static constexpr std::size_t kAssetLimit = std::size_t{64} << 20;  // scene and data files

    // On failure the message starts with `path` and says what is wrong.
    static LoadResult Read(const std::string& path, std::string& text,
                           std::size_t limit = kSmallLimit);
};

}  // namespace zelvo::engine
