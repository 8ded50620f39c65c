/*
 * Runs the shared pickup flow: a matching tag plays the subclass's PlayAnim, pays the wallet and
 * schedules End.
 */
#include "game/course/Pickup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/ball/BallUserControl.h"
#include "game/state/CoinsManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(Pickup, engine::Component) {
    ZELVO_FIELDS(ontriggerEnterDelay, tags, bsu);
    ZELVO_OPS(End);
}

void Pickup::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // The loop does not stop at a match, so a tag listed twice pays twice.
    for (const std::string& tag : tags) {
        if (!other->gameObject()->CompareTag(tag)) continue;
        bsu = other->gameObject()->GetComponent<BallUserControl>();
        // A collector without a BallUserControl skips the animation but is still paid.
        if (BallUserControl* control = bsu.Get()) PlayAnim(*control);
        CoinsManager::Instance()->AddCoins(kValue);
        Invoke("End", kEndDelay);
    }
}

void Pickup::End() { engine::Destroy(gameObject()); }

}  // namespace zelvo::game
