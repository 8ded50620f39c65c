// Costs of the preference store against the physical limit of the disk.
// Reports: the end-of-frame commit of 10 changed keys (target < 0.3 ms) and a flush of 10
// changed keys (target within 3x), each with the ratio to a bare write + fsync of the same bytes
// to a file in the same folder, measured in the same run.
// The folder is $ZELVO_BENCH_DIR, else a folder under the current directory (so that it sits on
// a real disk rather than a memory file system).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace zelvo::engine::bench {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const fs::path& BenchDir() {
    static const fs::path dir = [] {
        const char* env = std::getenv("ZELVO_BENCH_DIR");
        fs::path d = env && env[0] ? fs::path(env) : fs::current_path() / "prefs-bench.tmp";
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = {"coins",
                                                  "skips",
                                                  "chance",
                                                  "CurrentLevel",
                                                  "reward",
                                                  "fillamount",
                                                  "DropBallTotalPercent",
                                                  "unlockedSkybox3",
                                                  "UnlockBall_7",
                                                  "particles"};
    return keys;
}

// The bytes the 10 rows carry: each key and a 4-byte value.
std::string RowBytes() {
    std::string bytes;
    for (const auto& k : Keys()) bytes += k + "1234";
    return bytes;
}

// The physical limit: a bare pwrite + fsync of the same bytes to a file in the same folder.
class BareFile {
public:
    BareFile() {
        const std::string path = (BenchDir() / "bare.bin").string();
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    ~BareFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // Seconds taken, or a negative number on failure.
    double WriteAndSync(const std::string& bytes) const {
        const auto t0 = Clock::now();
        if (::pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd_) != 0)
            return -1.0;
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }

private:
    int fd_ = -1;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

std::unique_ptr<PrefsStore> OpenStore(const char* name) {
    const fs::path path = BenchDir() / name;
    fs::remove(path);
    PrefsOpenResult r = PrefsStore::Open(path.string());
    return std::move(r.store);
}

// For the flush, samples of the store and of the bare write alternate, so both see the same
// disk load. The frame commit syncs nothing, and a sync between its samples would make it wait
// for the disk, so its baseline is sampled before it.
void Measure(benchmark::State& state, bool flush) {
    auto store = OpenStore(flush ? "flush.sqlite3" : "frame.sqlite3");
    BareFile bare;
    if (!store || !bare.ok()) {
        state.SkipWithError("cannot write in the bench folder");
        return;
    }
    const std::string bytes = RowBytes();
    std::vector<double> storeTimes, bareTimes;
    if (!flush) {
        for (int i = 0; i < 200; ++i) bareTimes.push_back(bare.WriteAndSync(bytes));
    }
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& k : Keys()) store->SetInt(k, value);
        const auto t0 = Clock::now();
        const bool ok = flush ? store->Flush() : store->CommitFrame();
        const double t = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(t);
        storeTimes.push_back(t);
        if (flush) bareTimes.push_back(bare.WriteAndSync(bytes));
        if (!ok) {
            state.SkipWithError("the commit failed");
            break;
        }
    }
    if (std::any_of(bareTimes.begin(), bareTimes.end(), [](double t) { return t < 0; }))
        state.SkipWithError("the bare write failed");
    const double storeMedian = Median(storeTimes), bareMedian = Median(bareTimes);
    state.counters["median_us"] = storeMedian * 1e6;
    state.counters["bare_fsync_median_us"] = bareMedian * 1e6;
    state.counters["ratio_to_bare_fsync"] = bareMedian > 0 ? storeMedian / bareMedian : 0.0;
}

void BM_EndOfFrameCommit10Keys(benchmark::State& state) {
    Measure(state, false);
    state.SetLabel("synchronous NORMAL (target < 0.3 ms)");
}
BENCHMARK(BM_EndOfFrameCommit10Keys)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(2000);

void BM_Flush10Keys(benchmark::State& state) {
    Measure(state, true);
    state.SetLabel("synchronous FULL (target ratio <= 3)");
}
BENCHMARK(BM_Flush10Keys)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

}  // namespace
}  // namespace zelvo::engine::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(zelvo::engine::bench::BenchDir(), ignored);
    return 0;
}
