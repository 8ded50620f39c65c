#pragma once
// A short message at the bottom of the screen that goes away by itself, for what the player
// must hear of but need not act on (a link that no browser could open). One per scene: the
// scene's notice strip, or none (callers skip the message, the log keeps it).
#include <string>

#include "engine/core/Singleton.h"

namespace zelvo::engine {
class Text;
}

namespace zelvo::game {

class ScreenNotice : public engine::SimpleSingleton<ScreenNotice> {
public:
    engine::Ref<engine::GameObject> box;  // shown while the message is up
    engine::Ref<engine::Text> label;
    float seconds = 2.5f;  // of real time, so a paused game still clears it

    // Shows `message` (replacing one that is up) for `seconds`.
    void Show(const std::string& message);
    void Hide();
    bool showing() const;

private:
    engine::Task HideLater(float after);
    engine::CoroutineId hiding_ = 0;
};

}  // namespace zelvo::game
