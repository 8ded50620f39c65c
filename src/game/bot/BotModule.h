#pragma once
// The autopilot's place in the frame: an engine module (order 90, "bot") that runs just
// before the input module reads the touches, so the finger it moves is read in the same
// frame. It does nothing unless the engine option "bot" is set: "1" (the program's --bot)
// steers along the courses like a machine, "casual" (--bot --bot-skill casual) plays like a
// person (strokes drawn from the engine's seed), "forward" (--bot-forward) only ever swipes
// straight up.
#include <memory>

#include "engine/core/EngineModule.h"
#include "game/bot/BotPilot.h"

namespace zelvo::game {

class BotModule : public engine::EngineModule {
public:
    static constexpr int kOrder = 90;

    explicit BotModule(engine::Engine& engine);
    void OnInputPoll() override;

    // The pilot of this run; null when the option is not set.
    BotPilot* pilot() const { return pilot_.get(); }
    // Time the pilot has taken in this run, so benchmarks can leave it out of the game's.
    double secondsSpent() const { return seconds_; }

private:
    engine::Engine& engine_;
    std::unique_ptr<BotPilot> pilot_;
    double seconds_ = 0.0;
};

}  // namespace zelvo::game
