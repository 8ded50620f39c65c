/*
 * Gives a test its own directory, removed again at the end of the scope, and helpers that read or
 * write a whole file as raw bytes.
 */
#pragma once
// A fresh folder per test (tests of one program run in parallel processes under CTest).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zelvo::engine::test {

class TempFolder {
public:
    TempFolder() {
        // Null when no test is running; the name then ends in "x".
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("zelvo-prefs-" + std::to_string(getpid()) + "-" +
                 (info ? std::string(info->name()) : std::string("x")));
        // Clears leftovers of an earlier process that had the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // Declare the folder before whatever opens files in it, so that they close first.
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace zelvo::engine::test
