#pragma once
// The music rule of a full-screen panel with its own music: opening it stops the background
// tracks and plays the panel's source (silent when "music" is exactly 1); closing it resumes
// background track 1.
#include "engine/core/Component.h"

namespace zelvo::engine {
class AudioSource;
}

namespace zelvo::game {

class PanelMusic : public engine::Component {
public:
    engine::Ref<engine::AudioSource> music;  // the panel's own music

    void Open();   // also re-applies the switch while the panel is open
    void Close();  // background track 1 again

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zelvo::game
