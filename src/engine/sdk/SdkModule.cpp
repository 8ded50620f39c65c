#include "engine/sdk/SdkModule.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/device/Reachability.h"
#include "engine/sdk/LocalAdNetworkSdk.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "engine/sdk/LocalConsentSdk.h"
#include "engine/sdk/LocalDailyRewardsSdk.h"
#include "engine/sdk/LocalEventAnalyticsSdk.h"
#include "engine/sdk/LocalGameServicesSdk.h"
#include "engine/sdk/LocalMediationSdk.h"

namespace zelvo::engine {
namespace {

const bool kRegistered =
    ModuleRegistry::Register(950, "sdk", [](Engine& engine) -> std::unique_ptr<EngineModule> {
        return std::make_unique<SdkModule>(engine);
    });

std::string LogPath(const EngineConfig& config) {
    // A path given in the options wins even in a headless run, which otherwise gets an empty path.
    if (auto it = config.options.find("analytics_log"); it != config.options.end())
        return it->second;
    return config.headless ? std::string() : AnalyticsLog::DefaultPath();
}

}  // namespace

SdkModule::SdkModule(Engine& engine)
    : engine_(engine),
      // A stream of its own, so the SDKs' draws never shift the game's random numbers.
      random_(engine.config().seed ^ 0x5A454C564F53444BULL),
      log_(LogPath(engine.config())) {
    (void)kRegistered;
    // The SDKs built from here on receive the module while it is still being built, so their
    // constructors must not ask for one created further down: that pointer is still null.
    consent_ = std::make_unique<LocalConsentSdk>(*this);
    adNetwork_ = std::make_unique<LocalAdNetworkSdk>(*this);
    mediation_ = std::make_unique<LocalMediationSdk>(*this);
    events_ = std::make_unique<LocalEventAnalyticsSdk>(*this);
    attribution_ = std::make_unique<LocalAttributionSdk>(*this);
    services_ = std::make_unique<LocalGameServicesSdk>(*this);
    daily_ = std::make_unique<LocalDailyRewardsSdk>();
}

// Defined here, where the SDK classes are complete; the header only declares them, and unique_ptr
// needs the full type to delete.
SdkModule::~SdkModule() = default;

SdkModule* SdkModule::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetModule<SdkModule>() : nullptr;
}

const SdkSettings& SdkModule::settings() {
    if (!settingsRead_) {
        // Set before loading, so the file is read and its problems are logged a single time.
        settingsRead_ = true;
        settings_ = SdkSettings::Load(&settingsProblems_);
    }
    return settings_;
}

const std::vector<std::string>& SdkModule::settingsProblems() {
    settings();
    return settingsProblems_;
}

void SdkModule::Post(std::function<void()> fn) { queue_.push_back(std::move(fn)); }

void SdkModule::After(double seconds, std::function<void()> fn) {
    timers_.push_back({now() + std::max(0.0, seconds), timerOrder_++, std::move(fn)});
}

double SdkModule::now() const { return engine_.time().realtime; }

double SdkModule::Draw() { return std::generate_canonical<double, 53>(random_); }

bool SdkModule::Online() { return Reachability::Current() != Reachability::NotReachable; }

ConsentSdk& SdkModule::consent() { return *consent_; }
AdNetworkSdk& SdkModule::adNetwork() { return *adNetwork_; }
MediationSdk& SdkModule::mediation() { return *mediation_; }
DailyRewardsSdk& SdkModule::dailyRewards() { return *daily_; }
EventAnalyticsSdk& SdkModule::eventAnalytics() { return *events_; }
AttributionSdk& SdkModule::attribution() { return *attribution_; }
GameServicesSdk& SdkModule::gameServices() { return *services_; }

void SdkModule::Record(const std::string& sdk, const std::string& name, Json fields) {
    log_.Write(now(), sdk, name, std::move(fields));
}

void SdkModule::OnEndOfFrame() { Drain(); }

void SdkModule::Drain() {
    // Due timers in due order (ties in the order they were set) join the queue.
    const double t = now();
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= t + 1e-9) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Posted functions already waiting stay ahead of the timers. With timers for 1.2 and 1.1 both
    // due at 1.25, the one for 1.1 runs first.
    for (Timer& timer : due) queue_.push_back(std::move(timer.fn));
    // What a notification posts runs in the next drain, as a real SDK's next callback would.
    std::vector<std::function<void()>> now;
    // Swapping first keeps the loop valid: a function that posts appends to the emptied member,
    // not to the list being walked. The local name hides the method now(), so the time is read
    // above.
    now.swap(queue_);
    for (auto& fn : now) fn();
}

}  // namespace zelvo::engine
