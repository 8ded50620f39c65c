#pragma once
// The sounds of a coin burst: each time its object becomes active it waits 0.5 s, plays the
// burst, waits 1 s, plays the coins flying, and 3 s later hides its object again.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class AudioSource;
}  // namespace zelvo::engine

namespace zelvo::game {

class CoinParticleActive : public engine::Component {
public:
    engine::Ref<engine::AudioSource> Sound;
    engine::AudioClipPtr BustCoin_S;
    engine::AudioClipPtr MoveCoin_S;

    void OnEnable() override;

private:
    engine::Task Sequence();
};

}  // namespace zelvo::game
