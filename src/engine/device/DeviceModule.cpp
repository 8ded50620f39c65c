#include "engine/device/DeviceModule.h"

#include <spdlog/spdlog.h>
#include <sys/wait.h>

#include "engine/core/Engine.h"
#include "engine/core/OptionKeys.h"

namespace zelvo::engine {
namespace {

const bool kRegistered =
    ModuleRegistry::Register(50, "device", [](Engine& engine) -> std::unique_ptr<EngineModule> {
        return std::make_unique<DeviceModule>(engine);
    });

}  // namespace

DeviceModule::DeviceModule(Engine& engine) {
    (void)kRegistered;
    const EngineConfig& config = engine.config();
    // Headless runs are repeatable by default; a windowed run without --seed draws afresh.
    seed_ = config.seed;
    if (seed_ == 0 && !config.headless) {
        std::random_device entropy;
        seed_ = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    }
    generator_.seed(seed_);
    offline_ = config.offline;
    routeTable_ = config.Option("route_table", Reachability::kRouteTable);
    netDir_ = config.Option("net_dir", Reachability::kNetDir);
    browserProgram_ = config.Option(option::kBrowser, config.headless ? "" : "xdg-open");
    // The program checked the form before anything ran.
    if (DateTime at; DateTime::TryParseRoundTrip(config.Option(option::kSetTime), at))
        fixedNow_ = at;
}

DeviceModule::~DeviceModule() { ReapChildren(false); }

DeviceModule* DeviceModule::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetModule<DeviceModule>() : nullptr;
}

void DeviceModule::AddChild(pid_t pid, std::string url, std::function<void()> onFailed) {
    children_.push_back({pid, std::move(url), std::move(onFailed)});
}

void DeviceModule::OnEndOfFrame() {
    if (!children_.empty()) ReapChildren(true);
}

void DeviceModule::ReapChildren(bool report) {
    // Never blocks: a browser program that keeps running is left to the system at exit.
    std::vector<std::function<void()>> failed;
    std::erase_if(children_, [this, &failed](Child& child) {
        int status = 0;
        const pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == 0) return false;
        if (done == child.pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            spdlog::warn("OpenURL \"{}\": {} ended with exit code {}", child.url, browserProgram_,
                         WEXITSTATUS(status));
            if (child.onFailed) failed.push_back(std::move(child.onFailed));
        } else if (done == child.pid && WIFSIGNALED(status)) {
            spdlog::warn("OpenURL \"{}\": {} was stopped by signal {}", child.url, browserProgram_,
                         WTERMSIG(status));
            if (child.onFailed) failed.push_back(std::move(child.onFailed));
        }
        return true;  // reaped, or no longer our child
    });
    // After the list is settled: a callback may open another address.
    if (report) {
        for (auto& fn : failed) fn();
    }
}

}  // namespace zelvo::engine
