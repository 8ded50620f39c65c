/*
 * Finds the segment the needle points at and turns its name into a reward. Update tests the tip
 * against the tagged rectangles and reacts when the segment changes, while OnTriggerEnter serves
 * needles with a collider. Both end in Reached, which parses the multiplier, shows the product and
 * stores it.
 */
#include "game/rewards/rewardSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardText.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

ZELVO_COMPONENT(rewardSystem, engine::Component) { ZELVO_FIELDS(rewardToShow, CoinsAmount); }

namespace {
constexpr const char* kSegmentTag = "rewardNo";
}

// Forgetting the last segment makes the one under the tip count as newly reached when the needle
// is shown again.
void rewardSystem::OnEnable() { touching_ = {}; }

void rewardSystem::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag(kSegmentTag)) Reached(*other->gameObject());
}

void rewardSystem::Update() {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    // A needle without a RectTransform has no tip on screen and relies on the trigger alone.
    if (!rt) return;
    // The tip: the middle of the needle's top edge, in screen pixels.
    engine::Vec3 corners[4];
    rt->GetWorldCorners(corners);
    const engine::Vec2 tip((corners[1].x + corners[2].x) * 0.5f,
                           (corners[1].y + corners[2].y) * 0.5f);
    engine::GameObject* under = nullptr;
    // The first active match wins, so where rectangles overlap the search order decides.
    for (engine::GameObject* segment : engine::GameObject::FindGameObjectsWithTag(kSegmentTag)) {
        auto* srt = segment->GetComponent<engine::RectTransform>();
        if (srt && segment->activeInHierarchy() && srt->ContainsScreenPoint(tip)) {
            under = segment;
            break;
        }
    }
    // Resting on one segment does no further work, so the text and the preference are written once
    // per entry. Leaving stores null, which lets the same segment count again later.
    if (under == touching_.Get()) return;
    touching_ = engine::Ref<engine::GameObject>(under);
    if (under) Reached(*under);
}

void rewardSystem::Reached(const engine::GameObject& segment) {
    const std::optional<float> multiplier = RewardText::Parse(segment.name);
    if (!multiplier) return;  // not a number: the reward stays as it was
    const std::string shown = RewardText::Shortest(*multiplier * static_cast<float>(CoinsAmount));
    if (engine::Text* text = rewardToShow.Get()) text->SetText(shown);
    // Read back from the text, so the stored value is the one on screen: a segment named "2.5"
    // with CoinsAmount 100 shows 250 and stores 250.
    if (const std::optional<float> back = RewardText::Parse(shown)) {
        engine::PlayerPrefs::SetFloat(PrefKeys::kReward, *back);
    }
}

}  // namespace zelvo::game
