/*
 * Hooks the autopilot into the engine. A static initializer registers a factory for the module,
 * the constructor picks the driving mode from the bot option, and each input poll hands the engine
 * and the input module to the pilot, adding the time taken to a running total.
 */
#include "game/bot/BotModule.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/OptionKeys.h"
#include "engine/input/InputSystem.h"

namespace zelvo::game {

namespace {
const bool kRegistered = engine::ModuleRegistry::Register(
    BotModule::kOrder, "bot", [](engine::Engine& e) -> std::unique_ptr<engine::EngineModule> {
        return std::make_unique<BotModule>(e);
    });
}  // namespace

BotModule::BotModule(engine::Engine& engine) : engine_(engine) {
    (void)kRegistered;
    const std::string option = engine.config().Option(engine::option::kBot);
    // pilot_ stays null, which makes each input poll return at once.
    if (option.empty()) return;
    if (option == "1") {
        pilot_ = std::make_unique<BotPilot>(BotPilot::Mode::Steer);
    } else if (option == "casual") {
        // Only this mode is given the seed, which its thumb is built from.
        pilot_ = std::make_unique<BotPilot>(BotPilot::Mode::Casual, engine.config().seed);
    } else if (option == "forward") {
        pilot_ = std::make_unique<BotPilot>(BotPilot::Mode::Forward);
    } else {
        spdlog::error(
            "engine option bot=\"{}\" is not \"1\", \"casual\" or \"forward\"; no bot runs",
            option);
        // Leaves before the log line below, which takes anything but the first two names for
        // forward.
        return;
    }
    spdlog::info("bot: {} driver on", option == "1"        ? "steering"
                                      : option == "casual" ? "casual"
                                                           : "forward-only");
}

void BotModule::OnInputPoll() {
    if (!pilot_) return;
    const auto begin = std::chrono::steady_clock::now();
    if (auto* input = engine_.GetModule<engine::InputSystem>()) pilot_->Frame(engine_, *input);
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace zelvo::game
