#pragma once
// Benchmarks that open a window need an X display. Without one the program runs itself
// again under xvfb-run with a private 540x960 server; this returns only when a display is
// there (or after the re-run was already tried), else the process is replaced or exits 2.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zelvo::bench {

inline void EnsureDisplay(int argc, char** argv, const char* program) {
    const char* display = std::getenv("DISPLAY");
    if ((display && *display) || std::getenv("ZELVO_BENCH_REEXEC")) return;
    ::setenv("ZELVO_BENCH_REEXEC", "1", 1);
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                            const_cast<char*>("-s"), const_cast<char*>("-screen 0 540x960x24")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execvp("xvfb-run", args.data());
    std::fprintf(stderr, "%s: needs a display or xvfb-run (apt-get install xvfb)\n", program);
    std::exit(2);
}

}  // namespace zelvo::bench
