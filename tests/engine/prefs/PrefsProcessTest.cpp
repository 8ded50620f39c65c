// Tests that need a second process: a game killed mid-frame, a second game on the same file,
// and a disk that fills up (a file-size limit, which must not touch the test program itself). The
// second process is this test program itself, running one of the DISABLED_ child tests below (fork
// and exec, so the child starts clean whatever threads the parent has).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/prefs/PrefsStore.h"

extern char** environ;

namespace zelvo::engine::test {
namespace {

constexpr int kChildFd = 3;  // the child's end of the pipe back to the parent

class Child {
public:
    // Starts this program running only the child test `name`, with the store at `path`.
    Child(const std::string& name, const std::string& path) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        std::vector<std::string> args = {"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                         "--gtest_filter=PrefsChild.DISABLED_" + name};
        std::vector<std::string> env = {"ZELVO_PREFS_CHILD_PATH=" + path,
                                        "ZELVO_PREFS_CHILD_FD=" + std::to_string(kChildFd)};
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], kChildFd);  // clears close-on-exec
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        fd_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (fd_ >= 0) close(fd_);
    }
    bool started() const { return pid_ > 0; }
    // Everything the child writes until it closes its end or stops after `until` bytes.
    std::string Read(std::size_t until = std::string::npos) {
        std::string out;
        char buf[256];
        while (out.size() < until) {
            const ssize_t n = read(fd_, buf, std::min(sizeof buf, until - out.size()));
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    int Wait() {
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    void Kill() { kill(pid_, SIGKILL); }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
};

bool ChildEnv(std::string& path, int& fd) {
    const char* p = std::getenv("ZELVO_PREFS_CHILD_PATH");
    const char* f = std::getenv("ZELVO_PREFS_CHILD_FD");
    if (!p || !f) return false;
    path = p;
    fd = std::atoi(f);
    return true;
}

void Send(int fd, const std::string& text) {
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
}

// Child: plays two frames' worth of writes and one unfinished frame, then waits to be killed.
TEST(PrefsChild, DISABLED_WritesThenWaitsForKill) {
    std::string path;
    int fd = -1;
    ASSERT_TRUE(ChildEnv(path, fd));
    EngineConfig config;
    config.options["prefs"] = path;
    Engine engine(config);
    ASSERT_EQ(PrefsModule::Current()->openStatus(), PrefsOpenStatus::Ok);

    for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("frame" + std::to_string(i), i);
    PlayerPrefs::SetFloat("fillamount", 0.25f);
    PlayerPrefs::SetString("LastRewardTime", "2026-12-23T03:40:39.1234567+00:00");
    engine.Frame();  // a completed frame

    PlayerPrefs::SetInt("Skip", 1);
    PlayerPrefs::SetInt("frame0", 1000);
    PlayerPrefs::Save();  // a flush in the middle of a frame

    PlayerPrefs::SetInt("lost", 1);  // this frame never ends
    PlayerPrefs::SetInt("Skip", 0);
    Send(fd, "R");
    for (;;) pause();
}

// Child: opens the store and reports how that went.
TEST(PrefsChild, DISABLED_OpensAndReports) {
    std::string path;
    int fd = -1;
    ASSERT_TRUE(ChildEnv(path, fd));
    PrefsOpenResult r = PrefsStore::Open(path);
    Send(fd, std::to_string(static_cast<int>(r.status)) + "\n" + r.message);
}

// Child: the disk fills up under a running game, then has room again.
TEST(PrefsChild, DISABLED_RunsOutOfDiskSpace) {
    std::string path;
    int fd = -1;
    ASSERT_TRUE(ChildEnv(path, fd));
    EngineConfig config;
    config.options["prefs"] = path;
    Engine engine(config);
    PrefsStore& store = PrefsModule::Current()->store();
    PlayerPrefs::SetInt("coins", 50);
    engine.Frame();
    ASSERT_TRUE(store.saving());

    // No file may grow past 256 KiB: the log cannot take a value of 1 MiB.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{256 * 1024, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    {
        LogCapture log;
        PlayerPrefs::SetString("big", std::string(1 << 20, 'x'));
        PlayerPrefs::SetInt("coins", 60);
        engine.RunFrames(3);
        ASSERT_FALSE(store.saving());
        ASSERT_EQ(PlayerPrefs::GetInt("coins"), 60) << "the game goes on with what is in memory";
        int messages = 0;
        for (const auto& line : log.Lines())
            messages += line.find("cannot save") != std::string::npos;
        ASSERT_EQ(messages, 1) << "one clear message, not one per frame";
    }
    setrlimit(RLIMIT_FSIZE, &limit);
    engine.Frame();  // the retry of this frame succeeds
    ASSERT_TRUE(store.saving());
    Send(fd, "saved");
}

TEST(PrefsProcess, AFullDiskKeepsValuesInMemoryUntilACommitSucceeds) {
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    {
        Child child("RunsOutOfDiskSpace", path);
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.Read(), "saved") << "the child failed; its output tells why";
        child.Wait();
    }
    PrefsOpenResult r = PrefsStore::Open(path);
    ASSERT_EQ(r.status, PrefsOpenStatus::Ok) << r.message;
    EXPECT_EQ(r.store->GetInt("coins"), 60);
    EXPECT_EQ(r.store->GetString("big").size(), 1u << 20);
}

TEST(PrefsProcess, KilledGameKeepsFlushedValuesAndCompletedFrames) {
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    {
        Child child("WritesThenWaitsForKill", path);
        ASSERT_TRUE(child.started());
        ASSERT_EQ(child.Read(1), "R") << "the child did not get through its frames";
        child.Kill();
        const int status = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    PrefsOpenResult r = PrefsStore::Open(path);
    ASSERT_EQ(r.status, PrefsOpenStatus::Ok) << "the lock died with the process: " << r.message;
    PrefsStore& store = *r.store;
    EXPECT_EQ(store.GetInt("frame0"), 1000);
    for (int i = 1; i < 200; ++i) ASSERT_EQ(store.GetInt("frame" + std::to_string(i), -1), i);
    EXPECT_EQ(store.GetFloat("fillamount"), 0.25f);
    EXPECT_EQ(store.GetString("LastRewardTime"), "2026-12-23T03:40:39.1234567+00:00");
    EXPECT_EQ(store.GetInt("Skip"), 1) << "the flushed value, not the unfinished frame's";
    EXPECT_FALSE(store.HasKey("lost")) << "writes reach the file only at the end of a frame";
}

TEST(PrefsProcess, ASecondGameOnTheSameFileIsRefused) {
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    auto held = PrefsStore::Open(path);
    ASSERT_EQ(held.status, PrefsOpenStatus::Ok);
    {
        Child child("OpensAndReports", path);
        ASSERT_TRUE(child.started());
        const std::string report = child.Read();
        EXPECT_EQ(report.substr(0, 2),
                  std::to_string(static_cast<int>(PrefsOpenStatus::Locked)) + "\n")
            << report;
        EXPECT_NE(report.find("in use by another running game"), std::string::npos) << report;
        child.Wait();
    }
    held.store.reset();
    Child child("OpensAndReports", path);
    const std::string report = child.Read();
    EXPECT_EQ(report.substr(0, 2), std::to_string(static_cast<int>(PrefsOpenStatus::Ok)) + "\n")
        << report;
}

}  // namespace
}  // namespace zelvo::engine::test
