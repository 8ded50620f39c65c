// Reading the files the game is pointed at: whole files up to the limit, nothing past it,
// and a message naming the file for everything that is not a readable regular file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/TextFile.h"

namespace zelvo::engine::test {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes running side by side from overwriting each
// other's files. Binary mode writes the bytes as given, so the sizes compared with the limit are
// exact.
std::string Write(const std::string& name, const std::string& text) {
    const std::string path =
        testing::TempDir() + "textfile_" + std::to_string(::getpid()) + "_" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(TextFile, ReadsWholeFilesUpToTheLimitAndDropsAByteOrderMark) {
    const std::string big(100000, 'x');  // larger than the first read would be for a tiny file
    const struct {
        const char* name;
        std::string content;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"empty", "", 16, ""},
        {"small", "{\"a\": 1}\n", 16, "{\"a\": 1}\n"},
        {"bom", "\xEF\xBB\xBFkey = 1", 16, "key = 1"},
        {"at_limit", std::string(16, 'y'), 16, std::string(16, 'y')},
        {"big", big, TextFile::kAssetLimit, big},
    };
    // The limit is inclusive: 16 bytes pass with a limit of 16. The "bom" case loses its three
    // leading bytes and keeps the seven that follow.
    for (const auto& c : cases) {
        const std::string path = Write(c.name, c.content);
        // Starting from a non-empty string shows that a read replaces the old text, even when the
        // file is empty and the result is "".
        std::string text = "untouched";
        const LoadResult r = TextFile::Read(path, text, c.limit);
        EXPECT_FALSE(r.failed()) << c.name << ": " << r.message();
        EXPECT_EQ(text, c.expected) << c.name;
        fs::remove(path);
    }
}

TEST(TextFile, RefusesWhatIsNotAReadableRegularFileUnderTheLimit) {
    // 17 bytes is one more than the limit of 16 passed below, the smallest size that must be
    // refused.
    const std::string over = Write("over", std::string(17, 'z'));
    const std::string dir = testing::TempDir() + "textfile_dir_" + std::to_string(::getpid());
    fs::create_directories(dir);
    const struct {
        std::string path;
        const char* expected;
    } cases[] = {
        {over, ": the file is larger than"},
        {dir, ": not a regular file"},
        {"/dev/zero", ": not a regular file"},
        {dir + "/missing.json", ": cannot open the file"},
    };
    for (const auto& c : cases) {
        std::string text = "untouched";
        const LoadResult r = TextFile::Read(c.path, text, 16);
        // A fatal check, since the message is of no use to the checks below when the read
        // succeeded.
        ASSERT_TRUE(r.failed()) << c.path;
        // Searching backwards from position 0 can match only at the start, so this demands that
        // the message begins with the path.
        EXPECT_EQ(r.message().rfind(c.path, 0), 0u) << r.message();
        EXPECT_NE(r.message().find(c.expected), std::string::npos) << r.message();
        EXPECT_EQ(text, "untouched") << "nothing is handed back on failure";
    }
    fs::remove(over);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvo::engine::test
