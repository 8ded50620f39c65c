/*
 * Animates a pile of icons flying to a counter and pays the matching reward after a delay.
 * CountCoins and CountSkips each start the shared Pile animation and a separate payment coroutine,
 * while PlayCoinsAnimation runs the animation alone. The two halves are not linked: the payment
 * runs on its own timer and does not wait for the tweens. Duplicate instances of the singleton
 * ignore these calls, so they cannot pay a second time.
 */
#include "game/rewards/CoinReward.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/SceneData.h"
#include "game/rewards/RewardText.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;
using engine::Tween;

ZELVO_COMPONENT(CoinReward, engine::Component) {
    ZELVO_FIELDS(pileOfCoins, counter, initialPos, coinsAmount, pileOfSkips, SkipsCounter,
                 SkipsInitialPos, SkipsAmount, coinsSound);
    ZELVO_OPS(CountCoins, CountSkips, PlayCoinsAnimation, PlaySound);
}

void CoinReward::Start() {
    if (isDuplicate()) return;
    EnsureRotations();
}

// Called from Start and again from Pile, so an animation requested before Start has run still
// finds its list. A list that already has entries is left as it is.
void CoinReward::EnsureRotations() {
    if (!initialRotation.empty()) return;
    // Has to precede the assign, which takes its size from this value. A negative amount gives an
    // empty list, and Pile then stops at its first item.
    if (coinsAmount == 0) coinsAmount = 10;
    // All four components 0: the pile items start unturned (see Pile).
    initialRotation.assign(static_cast<std::size_t>(std::max(coinsAmount, 0)),
                           engine::Quat(0.0f, 0.0f, 0.0f, 0.0f));
}

void CoinReward::CountCoins(int /*coins*/) {
    if (isDuplicate()) return;
    // The result is ignored on purpose of payment: a missing pile costs the animation, not the
    // coins.
    Pile(pileOfCoins, initialPos, counter, "pileOfCoins", "initialPos");
    StartCoroutine(PayCoins());
}

void CoinReward::CountSkips(int /*skips*/) {
    if (isDuplicate()) return;
    Pile(pileOfSkips, SkipsInitialPos, SkipsCounter, "pileOfSkips", "SkipsInitialPos");
    StartCoroutine(PaySkips());
}

void CoinReward::PlayCoinsAnimation() {
    if (isDuplicate()) return;
    Pile(pileOfCoins, initialPos, counter, "pileOfCoins", "initialPos");
}

void CoinReward::PlaySound() {
    if (engine::AudioSource* sound = coinsSound.Get()) sound->Play();
}

bool CoinReward::Pile(const engine::Ref<engine::GameObject>& pile,
                      const std::vector<engine::Ref<engine::Transform>>& starts,
                      const engine::Ref<engine::Text>& label, const char* pileField,
                      const char* startsField) {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    // Must come before the loop, which reads one rotation per item.
    EnsureRotations();
    engine::GameObject* root = SceneData::Require(*this, pile, pileField);
    if (!root) return false;
    root->SetActive(true);
    engine::Transform* icon = nullptr;
    if (engine::Text* text = label.Get()) {
        // The parent has at least the label as a child, so child 0 exists.
        if (engine::Transform* parent = text->transform()->parent()) icon = parent->GetChild(0);
    }
    const int items = root->transform()->childCount();
    for (int i = 0; i < items; ++i) {
        engine::Transform* item = root->transform()->GetChild(i);
        // Each item starts 0.1 s after the one before. Item 3 has d = 0.3: it pops up at 0.3 s,
        // flies and turns from 0.8 s, arrives at 1.6 s and shrinks from 1.8 s.
        const float d = 0.1f * static_cast<float>(i);
        // A list that is too short and an unset entry both end the loop; items already handled
        // keep their tweens.
        if (i >= static_cast<int>(starts.size()) || !starts[static_cast<std::size_t>(i)]) {
            SceneData::Error(*this, SceneData::OutOfRange(startsField, starts.size(), i));
            break;
        }
        // With the default of 10 rotations, an eleventh item (i = 10) stops here, so a larger pile
        // needs a larger coinsAmount.
        if (i >= static_cast<int>(initialRotation.size())) {
            SceneData::Error(*this,
                             SceneData::OutOfRange("initialRotation", initialRotation.size(), i));
            break;
        }
        // Puts the item back at its start, since an earlier run has moved it to the counter.
        item->SetPosition(starts[static_cast<std::size_t>(i)]->position());
        // An entry never filled (all components 0) is no turn at all.
        const engine::Quat q = initialRotation[static_cast<std::size_t>(i)];
        item->SetRotation(glm::length(q) > 0.0f ? glm::normalize(q) : engine::math::kIdentity);
        Tween::Scale(item, 1.0f, 0.3f).SetDelay(d).SetEase(engine::Ease::OutBack);
        // The flight targets anchored position zero, so it needs a RectTransform; an item without
        // one pops up and vanishes where it stands.
        if (auto* rt = item->gameObject()->GetComponent<engine::RectTransform>()) {
            Tween::AnchorPos(rt, engine::Vec2(0.0f), 0.8f)
                .SetDelay(d + 0.5f)
                .SetEase(engine::Ease::InBack);
        }
        Tween::Rotate(item, engine::Vec3(0.0f), 0.5f)
            .SetDelay(d + 0.5f)
            .SetEase(engine::Ease::Flash);
        Tween::Scale(item, 0.0f, 0.3f).SetDelay(d + 1.5f).SetEase(engine::Ease::OutBack);
        if (icon) {
            // Ten yoyo legs of 0.1 s last one second and end at the starting scale. The delay does
            // not depend on i, so the pulses queued by different items coincide.
            Tween::Scale(icon, 1.1f, 0.1f)
                .SetLoops(10, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine)
                .SetDelay(1.2f);
        }
    }
    // Also reached when the loop stopped early, so a partly set up pile still gets its sound.
    Invoke("PlaySound", kSoundDelay);
    return true;
}

engine::Task CoinReward::PayCoins() {
    // Real time, so the slowed time scale of a pause does not hold the payment back.
    co_await engine::WaitForSecondsRealtime(kPayDelay);
    CoinsManager* wallet = CoinsManager::Instance();
    if (engine::GameObject* panel = wallet->getCoinsPanel.Get()) panel->SetActive(false);
    // The amount is read now, not when CountCoins was called, so "reward" must keep its value
    // until the delay has passed.
    wallet->AddCoins(PlayerPrefs::GetInt(PrefKeys::kReward, 0));
    if (engine::Text* text = counter.Get()) {
        text->SetText(RewardText::Shortest(PlayerPrefs::GetFloat(PrefKeys::kReward, 0.0f)));
    }
}

engine::Task CoinReward::PaySkips() {
    co_await engine::WaitForSecondsRealtime(kPayDelay);
    CoinsManager* wallet = CoinsManager::Instance();
    if (engine::GameObject* panel = wallet->getSkipsPanel.Get()) panel->SetActive(false);
    // A fixed amount from CoinsManager; the "reward" key plays no part in what is paid here.
    wallet->AddSkips(CoinsManager::kSkipReward);
    if (engine::Text* text = counter.Get()) {
        text->SetText(RewardText::Shortest(PlayerPrefs::GetFloat(PrefKeys::kReward, 0.0f)));
    }
}

}  // namespace zelvo::game
