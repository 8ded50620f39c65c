#pragma once
// The game-services core as the game sees it: one asynchronous start-up with an
// environment name.
#include <functional>
#include <string>

namespace zelvo::engine {

class GameServicesSdk {
public:
    virtual ~GameServicesSdk() = default;
    // `done` receives "" on success or the error text.
    virtual void Initialize(const std::string& environment,
                            std::function<void(const std::string& error)> done) = 0;
};

}  // namespace zelvo::engine
