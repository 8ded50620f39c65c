#pragma once
// --check-assets: loads every file the game can load and prints each problem on its own line.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SettingsSchema.h"

namespace zelvo::app {

// Returns the exit code: 0 when everything loads, 2 when anything does not.
int CheckAssets(engine::Engine& engine, const std::string& configPath);

// The settings file (`configPath`, or the assets' settings.toml when empty) checked against
// the assets' settings.schema.toml. A default settings file that is not there is no problem
// (the game runs without web links); one named on the command line must be readable.
engine::SettingsSchema::Report CheckSettings(const engine::Engine& engine,
                                             const std::string& configPath);

}  // namespace zelvo::app
