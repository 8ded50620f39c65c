#pragma once
// A short message for the player across the top of the window (the store's notice: progress
// could not be read, or cannot be saved right now). It survives scene loads and goes after a
// few seconds.
#include <string>

#include "engine/core/Engine.h"

namespace zelvo::app {

class NoticeBanner {
public:
    static constexpr float kSeconds = 6.0f;
    // The banner's object (in the persistent scene); it destroys itself after kSeconds.
    static engine::GameObject* Show(engine::Engine& engine, const std::string& text);
};

}  // namespace zelvo::app
