/*
 * Checks a web address, notes it with the device module and starts the browser program as a
 * separate process. An address that fails the check is neither recorded nor passed on. Failures
 * before or during the start are reported at once through the callback; after a successful start
 * the callback goes to the device module together with the process id.
 */
#include "engine/device/Browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/device/DeviceModule.h"

// Passed to the new process so that it inherits the game's environment; POSIX leaves this
// declaration to the program.
extern char** environ;

namespace zelvo::engine {
namespace {

constexpr std::size_t kMaxUrlLength = 8192;

// Only the text is lowered, so the prefix must be given in lower case. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Shows an address in a log line without letting control characters through.
std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            // A newline comes out as \x0a, so an address cannot start a log line of its own.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

}  // namespace

std::string Browser::Check(std::string_view url) {
    std::size_t rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return "only http and https addresses are opened";
    }
    if (url.size() > kMaxUrlLength) return "the address is longer than 8192 characters";
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return "the address contains a space or a control character";
    }
    const std::size_t hostEnd = url.find_first_of("/?#", rest);
    if ((hostEnd == std::string_view::npos ? url.size() : hostEnd) == rest)
        return "the address names no host";
    return "";
}

bool Browser::OpenURL(const std::string& url) { return OpenURL(url, nullptr); }

bool Browser::OpenURL(const std::string& url, std::function<void()> onFailed) {
    // Runs the callback before OpenURL returns, so the caller must be ready for it during the
    // call.
    auto fail = [&onFailed] {
        if (onFailed) onFailed();
        return false;
    };
    if (const std::string why = Check(url); !why.empty()) {
        spdlog::warn("OpenURL refused \"{}\": {}", Printable(url), why);
        return fail();
    }
    DeviceModule* device = DeviceModule::Current();
    if (!device) {
        spdlog::error("OpenURL \"{}\": no engine is running", url);
        return fail();
    }
    // Recorded before the program is looked up, so headless runs keep the address too.
    device->RecordOpened(url);
    const std::string& program = device->browserProgram();
    if (program.empty()) {
        spdlog::info("OpenURL \"{}\" (headless run: not opened)", url);
        return true;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser gets no input from the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own session, so a terminal's interrupt for the game does not reach it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    // argv wants writable strings, hence the copies, which must outlive the spawn call.
    std::string programArg = program;
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // The error code is the return value itself; errno is not used.
    if (rc != 0) {
        spdlog::error("OpenURL \"{}\": cannot start {}: {}", url, program, std::strerror(rc));
        return fail();
    }
    spdlog::info("OpenURL \"{}\" with {}", url, program);
    // True means only that the process started. The callback is moved here, after the last use of
    // fail, which refers to it.
    device->AddChild(pid, url, std::move(onFailed));
    return true;
}

}  // namespace zelvo::engine
