/*
 * Plays two sounds, 0.5 s and 1.5 s after being enabled, and deactivates its object at 4.5 s, so
 * activating it again replays the sequence.
 */
#include "game/course/CoinParticleActive.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(CoinParticleActive, engine::Component) {
    ZELVO_FIELDS(Sound, BustCoin_S, MoveCoin_S);
}

void CoinParticleActive::OnEnable() { StartCoroutine(Sequence()); }

engine::Task CoinParticleActive::Sequence() {
    co_await engine::WaitForSeconds(0.5f);
    if (engine::AudioSource* source = Sound.Get()) source->PlayOneShot(BustCoin_S);
    co_await engine::WaitForSeconds(1.0f);
    // Sound is fetched again because it may have gone during the wait.
    if (engine::AudioSource* source = Sound.Get()) source->PlayOneShot(MoveCoin_S);
    co_await engine::WaitForSeconds(3.0f);
    gameObject()->SetActive(false);
}

}  // namespace zelvo::game
