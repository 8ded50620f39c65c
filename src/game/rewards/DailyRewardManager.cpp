#include "game/rewards/DailyRewardManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

ZELVO_COMPONENT(DailyRewardManager, engine::Component) { ZELVO_FIELDS(debugTime, remainingTime); }

void DailyRewardManager::Start() {
    now = engine::DateTime::Now();
    spdlog::info("Time Now= {}", now.ToString());
    spdlog::info("Time = {}", now.AddSeconds(debugTime).ToRoundTrip());
    const std::string last = engine::PlayerPrefs::GetString(PrefKeys::kLastRewardTime);
    spdlog::info("Last claimed ={}", last);
    // An empty or malformed time leaves the earliest date; the countdown runs all the same.
    engine::DateTime::TryParseRoundTrip(last, lastRewardTime);
    startedOnce_ = true;
}

void DailyRewardManager::OnEnable() {
    // Shown again later in the visit: the frames it missed while hidden are not in `now`,
    // and a claim may have been made meanwhile.
    if (startedOnce_) ReadClock();
}

void DailyRewardManager::ReadClock() {
    now = engine::DateTime::Now();
    engine::DateTime parsed;
    if (engine::DateTime::TryParseRoundTrip(
            engine::PlayerPrefs::GetString(PrefKeys::kLastRewardTime), parsed))
        lastRewardTime = parsed;
}

double DailyRewardManager::Remaining() const {
    return (lastRewardTime - now) + kWaitSeconds - debugTime;
}

void DailyRewardManager::Update() {
    now = now.AddSeconds(engine::Time::unscaledDeltaTime());
    if (engine::Text* text = remainingTime.Get()) text->SetText(Message(Remaining()));
}

std::string DailyRewardManager::Message(double remainingSeconds) {
    // Past the wait (or a claim time before any sane clock) shows zero; a claim time ahead of
    // the clock shows the whole wait, never more. Whole seconds round up, so the display
    // reaches 00:00:00 only when the wait is over.
    const double r =
        std::isfinite(remainingSeconds) ? std::clamp(remainingSeconds, 0.0, kWaitSeconds) : 0.0;
    const auto total = static_cast<long long>(std::ceil(r));
    char buf[64];
    std::snprintf(buf, sizeof buf, "Come back in %02lld:%02lld:%02lld for your next reward",
                  total / 3600, total / 60 % 60, total % 60);
    return buf;
}

}  // namespace zelvo::game
