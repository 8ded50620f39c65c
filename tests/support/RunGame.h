#pragma once
// Runs the zelvo-ball program in a child process and keeps its exit code, standard output
// and standard error apart (a stuck child is killed after `timeoutSeconds`: exit code 124).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zelvo::test {

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline GameRun RunGame(const std::vector<std::string>& args, int timeoutSeconds = 120) {
    const auto errFile = std::filesystem::temp_directory_path() /
                         ("zelvo_run_" + std::to_string(::getpid()) + "_" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(&args)) + ".err");
    std::string cmd =
        "timeout -s KILL " + std::to_string(timeoutSeconds) + " " + ShellQuote(ZELVO_GAME_BINARY);
    for (const auto& a : args) cmd += " " + ShellQuote(a);
    cmd += " 2>" + ShellQuote(errFile.string()) + " </dev/null";
    GameRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.out.append(buf, n);
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (run.exitCode == 137) run.exitCode = 124;  // killed by timeout
    std::ifstream in(errFile);
    std::stringstream err;
    err << in.rdbuf();
    run.err = err.str();
    std::filesystem::remove(errFile);
    return run;
}

}  // namespace zelvo::test
