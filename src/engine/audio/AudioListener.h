#pragma once
// The ears of the scene, usually on the main camera: spatial sources are heard from here.
// The listener volume scales every sound of the game.
#include "engine/core/Component.h"

namespace zelvo::engine {

class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float value);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zelvo::engine
