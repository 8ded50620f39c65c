#pragma once
// The device services of one engine: the random generator (seeded from the engine's config),
// the test switches for reachability and the clock, the browser program and the addresses
// opened so far. Reachability, Browser, DateTime and Random are static facades over it.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/device/DateTime.h"
#include "engine/device/Reachability.h"

namespace zelvo::engine {

class DeviceModule : public EngineModule {
public:
    explicit DeviceModule(Engine& engine);
    ~DeviceModule() override;

    // The current engine's module, or null outside an engine.
    static DeviceModule* Current();

    std::mt19937_64& generator() { return generator_; }
    void Reseed(std::uint64_t seed) { generator_.seed(seed); }
    std::uint64_t seed() const { return seed_; }

    bool offline() const { return offline_; }
    const std::string& routeTable() const { return routeTable_; }
    const std::string& netDir() const { return netDir_; }
    // A set override wins over --offline and the route table (tests switch it at run time).
    const std::optional<Reachability::Status>& reachabilityOverride() const {
        return reachabilityOverride_;
    }
    void SetReachabilityOverride(std::optional<Reachability::Status> status) {
        reachabilityOverride_ = status;
    }

    // A fixed clock for tests: DateTime::Now() returns it while set.
    const std::optional<DateTime>& fixedNow() const { return fixedNow_; }
    void SetFixedNow(std::optional<DateTime> now) { fixedNow_ = now; }

    // The program that opens addresses; empty means "only record them" (headless default).
    const std::string& browserProgram() const { return browserProgram_; }
    void SetBrowserProgram(std::string program) { browserProgram_ = std::move(program); }
    // Every address accepted by Browser::OpenURL in this engine, in order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void RecordOpened(const std::string& url) { openedUrls_.push_back(url); }
    // Browser processes still to be reaped (checked without blocking at the end of frames);
    // `onFailed` runs when one ends with a failure.
    void AddChild(pid_t pid, std::string url, std::function<void()> onFailed = nullptr);

    void OnEndOfFrame() override;

private:
    void ReapChildren(bool report);

    struct Child {
        pid_t pid;
        std::string url;
        std::function<void()> onFailed;
    };
    std::uint64_t seed_ = 0;
    std::mt19937_64 generator_;
    bool offline_ = false;
    std::string routeTable_;
    std::string netDir_;
    std::optional<Reachability::Status> reachabilityOverride_;
    std::optional<DateTime> fixedNow_;
    std::string browserProgram_;
    std::vector<std::string> openedUrls_;
    std::vector<Child> children_;
};

}  // namespace zelvo::engine
