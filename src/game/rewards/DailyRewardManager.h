#pragma once
// The daily-reward panel's countdown: the time left until 4 hours after the last claim,
// redrawn every frame from the clock read when it starts plus the frames since.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/device/DateTime.h"

namespace zelvo::engine {
class Text;
}

namespace zelvo::game {

class DailyRewardManager : public engine::Component {
public:
    static constexpr double kWaitSeconds = 4.0 * 3600.0;

    engine::DateTime now;
    engine::DateTime lastRewardTime;
    float debugTime = 0.0f;  // seconds; nothing sets it
    engine::Ref<engine::Text> remainingTime;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // "Come back in HH:MM:SS for your next reward" for a remaining time in seconds, held
    // within 0 and the 4-hour wait.
    static std::string Message(double remainingSeconds);
    double Remaining() const;

private:
    void ReadClock();
    bool startedOnce_ = false;
};

}  // namespace zelvo::game
