#pragma once
// The sounds of the piggy-bank drop ball: the pipe clip on a "Pipe" contact, and the two box
// clips in turn on "Star" contacts.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class AudioSource;
}

namespace zelvo::game {

class DropBall : public engine::Component {
public:
    engine::Ref<engine::AudioSource> AudioSound;
    engine::AudioClipPtr Pipe;
    engine::AudioClipPtr Box01;
    engine::AudioClipPtr Box02;
    int index = 0;  // which box clip is next

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace zelvo::game
