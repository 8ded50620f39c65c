#pragma once
// The window's safe place after a scene failed to load: a scene built in code (no files, so
// it cannot fail the same way) that shows what went wrong and offers the start scene again.
#include <string>

#include "engine/core/Engine.h"

namespace zelvo::app {

class ErrorScreen {
public:
    static constexpr const char* kSceneName = "load error";
    // Replaces every loaded scene by the error screen showing `message`.
    static void Show(engine::Engine& engine, const std::string& message);
};

}  // namespace zelvo::app
