#include "engine/core/TextFile.h"

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <sstream>

namespace zelvo::engine {

LoadResult TextFile::Read(const std::string& path, std::string& text, std::size_t limit) {
    struct stat st {};
    if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0)
        return LoadResult::Fail(path + ": cannot open the file");
    if (!S_ISREG(st.st_mode)) return LoadResult::Fail(path + ": not a regular file");
    if (static_cast<std::size_t>(st.st_size) > limit)
        return LoadResult::Fail(path + ": the file is larger than " + std::to_string(limit / 1024) +
                                " KiB");
    std::ifstream in(path, std::ios::binary);
    if (!in) return LoadResult::Fail(path + ": cannot open the file");
    // Read by chunks into room for the size seen: a buffer of the whole limit (64 MiB for
    // assets) would be zeroed page by page for every file, which made a scene load take
    // seconds of system time.
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size) + 1);
    std::array<char, 64 * 1024> chunk{};
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        data.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // The file may have grown since the size check.
        if (data.size() > limit)
            return LoadResult::Fail(path + ": the file is larger than " +
                                    std::to_string(limit / 1024) + " KiB");
    }
    if (in.bad()) return LoadResult::Fail(path + ": cannot read the file");
    if (data.rfind("\xEF\xBB\xBF", 0) == 0) data.erase(0, 3);
    text = std::move(data);
    return LoadResult::Ok();
}

}  // namespace zelvo::engine
