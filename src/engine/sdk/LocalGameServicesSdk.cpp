/*
 * Simulates start-up with one delayed answer, logging the environment and the outcome just before
 * the caller is told.
 */
#include "engine/sdk/LocalGameServicesSdk.h"

#include "engine/sdk/SdkModule.h"

namespace zelvo::engine {

void LocalGameServicesSdk::Initialize(const std::string& environment,
                                      std::function<void(const std::string& error)> done) {
    ++calls_;
    environment_ = environment;
    // Read at the call, so a setting changed during the delay does not alter this answer.
    const bool fail = module_.settings().gameServicesFail;
    module_.After(0.2, [this, environment, fail, done = std::move(done)] {
        module_.Record("game_services", "initialize",
                       {{"environment", environment}, {"ok", !fail}});
        if (done) done(fail ? "the game-services core did not start (set by the settings)" : "");
    });
}

}  // namespace zelvo::engine
