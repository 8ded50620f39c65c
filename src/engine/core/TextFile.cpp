#include "engine/core/TextFile.h"

#include <sys/stat.h>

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
    std::string data;
    data.resize(limit + 1);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    if (in.bad()) return LoadResult::Fail(path + ": cannot read the file");
    data.resize(static_cast<std::size_t>(in.gcount()));
    // The file may have grown since the size check.
    if (data.size() > limit)
        return LoadResult::Fail(path + ": the file is larger than " + std::to_string(limit / 1024) +
                                " KiB");
    if (data.rfind("\xEF\xBB\xBF", 0) == 0) data.erase(0, 3);
    text = std::move(data);
    return LoadResult::Ok();
}

}  // namespace zelvo::engine
