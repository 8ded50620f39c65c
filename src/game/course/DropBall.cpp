/*
 * Picks a one-shot clip from the tag of the object hit. Contacts with other tags return before the
 * audio source is looked up.
 */
#include "game/course/DropBall.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(DropBall, engine::Component) {
    ZELVO_FIELDS(AudioSound, Pipe, Box01, Box02, index);
}

void DropBall::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject;
    if (!other) return;
    const bool star = other->CompareTag("Star");
    if (!star && !other->CompareTag("Pipe")) return;
    engine::AudioSource* source = SceneData::Require(*this, AudioSound, "AudioSound");
    if (!source) return;
    if (!star) {
        source->PlayOneShot(Pipe);
        return;
    }
    // The index flips after each star hit: from 0, the hits play Box01, Box02, Box01. Any nonzero
    // start value plays Box02 first.
    if (index == 0) {
        source->PlayOneShot(Box01);
        index = 1;
    } else {
        source->PlayOneShot(Box02);
        index = 0;
    }
}

}  // namespace zelvo::game
