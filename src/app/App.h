#pragma once
// The zelvo-ball program: command line, then a windowed or headless run of the engine.
#include <string>

#include "engine/core/Engine.h"

namespace zelvo::app {
int Main(int argc, char** argv);
// Logs `message` and replaces the scenes by the error screen (the window's safe place).
void ShowError(engine::Engine& engine, const std::string& message);
}  // namespace zelvo::app
