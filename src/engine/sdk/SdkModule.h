#pragma once
// The outside SDKs of one engine: their local stand-ins, the settings they read, the
// analytics log they write, and the main-thread queue through which they answer. Work an
// SDK does "in the background" is a timer on the real clock; when it is due, its answer is
// queued, and the queue is drained at the end of every frame, so game code sees SDK
// notifications on the main thread and acts on them in the next frame's updates. Nothing
// here blocks a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/SdkSettings.h"

namespace zelvo::engine {

class Engine;
class Component;
class LocalConsentSdk;
class LocalAdNetworkSdk;
class LocalMediationSdk;
class LocalEventAnalyticsSdk;
class LocalAttributionSdk;
class LocalGameServicesSdk;
class LocalDailyRewardsSdk;
class DailyRewardsSdk;
class ConsentSdk;
class AdNetworkSdk;
class MediationSdk;
class EventAnalyticsSdk;
class AttributionSdk;
class GameServicesSdk;

class SdkModule : public EngineModule {
public:
    explicit SdkModule(Engine& engine);
    ~SdkModule() override;

    // The current engine's module, or null outside an engine.
    static SdkModule* Current();

    // The SDK settings, read from the settings file on first use.
    const SdkSettings& settings();
    const std::vector<std::string>& settingsProblems();

    // Queues `fn` for the next drain (end of this frame, or of the next one when posted
    // while the queue drains).
    void Post(std::function<void()> fn);
    // Queues `fn` once `seconds` of real time have passed.
    void After(double seconds, std::function<void()> fn);
    // Real time since the engine started (the clock of every latency).
    double now() const;
    // Uniform in [0, 1), from the SDKs' own generator (seeded by --seed, apart from the
    // game's random numbers, so ads never change what the game draws).
    double Draw();
    // The device reports the internet as reachable.
    static bool Online();

    ConsentSdk& consent();
    AdNetworkSdk& adNetwork();
    MediationSdk& mediation();
    EventAnalyticsSdk& eventAnalytics();
    AttributionSdk& attribution();
    GameServicesSdk& gameServices();
    DailyRewardsSdk& dailyRewards();
    // The stand-ins themselves, for tests that script them.
    LocalConsentSdk& localConsent() { return *consent_; }
    LocalMediationSdk& localMediation() { return *mediation_; }
    LocalEventAnalyticsSdk& localEventAnalytics() { return *events_; }
    LocalAttributionSdk& localAttribution() { return *attribution_; }
    LocalGameServicesSdk& localGameServices() { return *services_; }
    LocalDailyRewardsSdk& localDailyRewards() { return *daily_; }

    AnalyticsLog& analyticsLog() { return log_; }
    void Record(const std::string& sdk, const std::string& name, Json fields = {});

    // The stand-ins' own screens, built on first use in the persistent scene.
    Ref<Component> videoOverlay, consentForm;

    void OnEndOfFrame() override;
    // Runs due timers and the queue now (tests that step without frames).
    void Drain();

private:
    struct Timer {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };
    Engine& engine_;
    bool settingsRead_ = false;
    SdkSettings settings_;
    std::vector<std::string> settingsProblems_;
    std::vector<std::function<void()>> queue_;
    std::vector<Timer> timers_;
    std::uint64_t timerOrder_ = 0;
    std::mt19937_64 random_;
    AnalyticsLog log_;
    std::unique_ptr<LocalConsentSdk> consent_;
    std::unique_ptr<LocalAdNetworkSdk> adNetwork_;
    std::unique_ptr<LocalMediationSdk> mediation_;
    std::unique_ptr<LocalEventAnalyticsSdk> events_;
    std::unique_ptr<LocalAttributionSdk> attribution_;
    std::unique_ptr<LocalGameServicesSdk> services_;
    std::unique_ptr<LocalDailyRewardsSdk> daily_;
};

}  // namespace zelvo::engine
