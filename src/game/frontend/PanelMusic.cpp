/*
 * Hands the music over between the background tracks and a panel's own source. Enabling the
 * component runs Open and disabling it runs Close, so toggling the panel is enough.
 */
#include "game/frontend/PanelMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/frontend/SoundsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

ZELVO_COMPONENT(PanelMusic, engine::Component) {
    ZELVO_FIELDS(music);
    ZELVO_OPS(Open, Close);
}

void PanelMusic::OnEnable() { Open(); }

void PanelMusic::OnDisable() {
    // A scene being unloaded takes its sound manager with it: nothing to resume then.
    SoundsManager* sounds = SoundsManager::Existing();
    if (sounds && sounds->isActiveAndEnabled()) Close();
}

void PanelMusic::Open() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->PlayBGMusicStop();
    engine::AudioSource* source = music.Get();
    if (!source) return;
    // An unset preference reads as 0, which means on. Off mutes the source but still plays it, so
    // a later Open only has to restore the volume.
    source->volume = engine::PlayerPrefs::GetInt(PrefKeys::kMusic, 0) == 1 ? 0.0f : 1.0f;
    // Skipping a source that already plays keeps a re-applied switch from restarting the track.
    if (!source->isPlaying() && source->isActiveAndEnabled()) source->Play();
}

void PanelMusic::Close() {
    if (engine::AudioSource* source = music.Get(); source && source->isActiveAndEnabled()) {
        source->Stop();
    }
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->PlayBGMusic();
}

}  // namespace zelvo::game
