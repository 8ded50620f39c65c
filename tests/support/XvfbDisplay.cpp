/*
 * Starts one Xvfb process on demand and points the environment of the test process at it. The
 * first call to Ensure pins the graphics libraries and constructs a static Server, which searches
 * PATH, spawns Xvfb and waits on a pipe for its display number. Later calls reuse that outcome,
 * success or failure, and the static's destructor stops the process at exit. A suppression list
 * for LeakSanitizer relies on the pinned libraries keeping their names.
 */
#include "support/XvfbDisplay.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

// Handed to posix_spawn so that Xvfb inherits this process's environment; POSIX leaves the
// declaration to the program.
extern char** environ;

namespace zelvo::engine::test {
namespace {

// Returns the first executable match in PATH order, or an empty string. An empty entry means the
// current directory, and the <= in the loop lets a trailing colon count as one: for "/bin:" the
// second pass starts at 5, the size, and tries "./Xvfb".
std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// A non-empty display means the server is ready; otherwise error says why, and missing is set just
// when no executable was found. A positive pid is a child that Stop still has to end.
struct Server {
    pid_t pid = -1;
    std::string display;
    std::string error;
    bool missing = false;

    Server() {
        const std::string xvfb = FindXvfb();
        if (xvfb.empty()) {
            missing = true;
            error = "Xvfb is not installed (apt-get install xvfb); the window tests need it";
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            error = "cannot make a pipe for Xvfb";
            return;
        }
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        // The read end closes on exec, while the write end stays open in the child, which learns
        // its descriptor number from this argument.
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {xvfb.c_str(), "-displayfd", fd.c_str(), "-screen",  "0",
                              "540x960x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid, xvfb.c_str(), &actions, nullptr,
                                   const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            // Keeps Stop from signalling a process that was never started.
            pid = -1;
            ::close(fds[0]);
            error = "cannot start " + xvfb;
            return;
        }
        // Xvfb writes the display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // Reads byte by byte up to the newline, so "7" and a newline give display ":7". Each poll
        // waits up to 10 s. The parent has closed its own write end, so if Xvfb exits early, read
        // returns 0 and the loop ends at once.
        while (::poll(&p, 1, 10000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            error = "Xvfb did not report a display within 10 s";
            Stop();
            return;
        }
        display = ":" + number;
    }
    ~Server() { Stop(); }
    // Waiting after the signal reaps the child, so no zombie remains. Resetting pid makes a second
    // call harmless, as when the destructor runs after a failed start.
    void Stop() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
};

// SDL and the GL loader unload the driver libraries when a window closes, which leaves
// LeakSanitizer with unnamed frames for what those libraries keep for the process. Pinning
// them keeps their names, so the suppressions below can recognise them.
void PinGraphicsLibraries() {
    // The handles are dropped on purpose, since RTLD_NODELETE keeps a library mapped anyway. A
    // library that is absent just yields null and is passed over.
    for (const char* lib :
         {"libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0",
          "libGLESv2.so.2", "libGLdispatch.so.0", "libdbus-1.so.3", "libLLVM-15.so.1",
          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        ::dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
}

}  // namespace

bool XvfbDisplay::Ensure(std::string& why, bool& notInstalled) {
    static const bool pinned = (PinGraphicsLibraries(), true);
    (void)pinned;
    // Constructed once, so a failed start is not retried: later calls report the same error.
    static Server server;
    if (server.display.empty()) {
        why = server.error;
        notInstalled = server.missing;
        return false;
    }
    ::setenv("DISPLAY", server.display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    return true;
}

}  // namespace zelvo::engine::test

// What the system's graphics stack allocates once per process and never frees is not ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its unmangled name. Each pattern matches as a
    // substring, so "libdbus-1.so" also covers "libdbus-1.so.3".
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM-15.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n";
}
