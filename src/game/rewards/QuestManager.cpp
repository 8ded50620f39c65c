/*
 * Lets the player open a limited number of locked tiles, each hiding a coin or a skip, and pays
 * for a full row of one kind. OnQuestButton counts the click and starts Reveal, which draws the
 * prize, raises c or s and sends a copy of the icon to its slot. On arrival CollectedImageOn
 * redraws the rows from the counts and either pays or, for a mixed result, lets PanelsSwap move on
 * to the complete panel. The wait overlay for videos and the decline buttons run beside this path,
 * through timed calls.
 */
#include "game/rewards/QuestManager.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/SceneData.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

ZELVO_COMPONENT(QuestManager, engine::Component) {
    ZELVO_FIELDS(Reward, quest, rewardButtons, lockAnimDemo, anim, rvs, continueButton, skips,
                 balls, coins, c, b, s, TextTarget, chances, ballsImage, coisImage, skipsImage,
                 coinsText, complete, RVPanel, textCounter, imageFill, noThanks, GetCoinsPanel,
                 counter, limitCounter, lockSound, getCoinSound, completeSound, countClick);
    ZELVO_OPS(OnQuestButton, CollectedImageOn, ContinueRV, Get_Coins, waitAD_now, waitAD, off_R,
              Chk_Coins, RVReward, Nothanks, NoThanksDone, NoThanksAction, show_rv, load_rv);
}

namespace {
void Click() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
}
void Play(const Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* a = source.Get()) a->Play();
}
void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
// Null stands for an index out of range as well as an empty reference, so callers can pass c - 1
// or a missing slot without checks of their own. Lists of components yield the object they sit on.
template <class T>
GameObject* ObjectAt(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    T* t = list[static_cast<std::size_t>(index)].Get();
    if constexpr (std::is_same_v<T, GameObject>) {
        return t;
    } else {
        return t ? t->gameObject() : nullptr;
    }
}
GameObject* Child(GameObject* parent, int index) {
    Transform* t = parent ? parent->transform()->GetChild(index) : nullptr;
    return t ? t->gameObject() : nullptr;
}
}  // namespace

void QuestManager::OnEnable() {
    countClick = 0;
    Play(completeSound);
}

void QuestManager::OnQuestButton(int index) {
    // Counted at the click, not at the end of the reveal, so rapid taps during the animation
    // cannot go past kOpens.
    if (countClick >= kOpens) {
        spdlog::info("ReturnNot Clicked");
        return;
    }
    ++countClick;
    ++rvs;
    StartCoroutine(Reveal(index));
    spdlog::info(" Clicked");
}

// Relies on the order of a tile's children: 0 skip icon, 1 coin icon, 2 lock reference, 3 lock
// group. Within the group, 0 and 1 are the rings and 2 is the lock. Reordering them in the scene
// breaks the reveal.
engine::Task QuestManager::Reveal(int index) {
    GameObject* button = SceneData::RequireAt(*this, rewardButtons, index, "rewardButtons");
    GameObject* lockGroup = Child(button, 3);
    GameObject* lock = Child(lockGroup, 2);
    GameObject* skipIcon = Child(button, 0);
    GameObject* coinIcon = Child(button, 1);
    if (!lock || !skipIcon || !coinIcon) {
        SceneData::Error(*this, "rewardButtons[" + std::to_string(index) +
                                    "] needs a skip icon, a coin icon, a lock reference and a "
                                    "lock group (children 0 to 3)");
        co_return;
    }
    // The scene may change during the waits below, so these Refs are tested after them before the
    // plain pointers are used again.
    const Ref<GameObject> buttonRef(button), lockRef(lock), groupRef(lockGroup);
    // The lock turns a quarter from where its reference stands.
    engine::Vec3 turn(0.0f, 0.0f, -90.0f);
    // A reference standing at z = 30 gives -60; with none, the turn is the plain -90.
    if (GameObject* reference = Child(button, 2))
        turn = reference->transform()->localEulerAngles() - engine::Vec3(0.0f, 0.0f, 90.0f);
    engine::Tween::LocalRotate(lock->transform(), turn, 1.0f);
    Play(lockSound);
    co_await engine::WaitForSeconds(1.0f);
    if (!buttonRef || !lockRef) co_return;

    lock->SetActive(false);
    // A draw of 0 is a coin, any other a skip; b is not raised here.
    const bool coin = engine::Random::Range(0, 3) == 0;
    if (coin) {
        ++c;
        coinIcon->SetActive(true);
    } else {
        ++s;
        skipIcon->SetActive(true);
    }
    // The tile flips over as it shows what it held.
    Transform* tile = button->transform();
    // Read before the tween shrinks the tile, so the second half can bring back the original
    // width. Each half takes 0.12 s.
    const float width = tile->localScale().x;
    engine::Tween::ScaleX(tile, 0.0f, 0.12f).OnComplete([buttonRef, width] {
        if (GameObject* bt = buttonRef.Get()) engine::Tween::ScaleX(bt->transform(), width, 0.12f);
    });

    // The rings run down.
    float timer = 1.0f;
    while (true) {
        timer -= engine::Time::deltaTime();
        // The rings are set before the exit test, so the last pass leaves them at zero or below
        // instead of a thin remainder.
        for (int k = 0; k < 2; ++k) {
            GameObject* ring = groupRef ? Child(groupRef.Get(), k) : nullptr;
            if (auto* image = ring ? ring->GetComponent<engine::Image>() : nullptr)
                image->SetFillAmount(timer);
        }
        if (timer <= 0.0f) break;
        co_await engine::NextFrame();
    }
    if (!buttonRef) co_return;

    // A copy of the icon flies to its slot (the counts are read now, so with overlapping
    // reveals the latest count picks the slot).
    GameObject* target = coin ? ObjectAt(coins, c - 1) : ObjectAt(skips, s - 1);
    if (target) {
        // The coin copy hangs under its tile, the skip copy under this panel. Its position is then
        // set to the icon's, so the flight starts there under either parent.
        GameObject* copy = engine::Instantiate(coin ? coinIcon : skipIcon,
                                               coin ? button->transform() : transform());
        const Ref<GameObject> copyRef(copy);
        const Ref<QuestManager> self(this);
        copy->transform()->SetPosition((coin ? coinIcon : skipIcon)->transform()->position());
        engine::Tween::Scale(copy->transform(), engine::Vec3(0.0f), 0.5f);
        engine::Tween::Move(copy->transform(), target->transform()->position(), 0.5f)
            .OnComplete([self, copyRef] {
                if (QuestManager* q = self.Get()) q->CollectedImageOn(copyRef.Get());
            });
    }
    // rvs rises at the click, so with overlapping reveals the first one to get here after the last
    // click already locks the buttons.
    if (rvs >= kOpens) {
        SetButtonsInteractable(false);
        SetShown(continueButton.Get(), true);
    }
}

void QuestManager::CollectedImageOn(GameObject* image) {
    // A copy that vanished in flight is not counted as an arrival: no sound, no redraw and no
    // payment.
    if (!image) return;
    Play(getCoinSound);
    engine::Destroy(image);
    for (int k = 0; k < kOpens; ++k) {
        // Slot k needs a count of k + 1: with s = 2, skip slots 0 and 1 show and the others are
        // hidden.
        SetShown(ObjectAt(skips, k), s >= k + 1);
        SetShown(ObjectAt(balls, k), b >= k + 1);
        SetShown(ObjectAt(coins, k), c >= k + 1);
    }
    if (c == kOpens) {
        spdlog::info("{} coin", c);
        SetShown(coinsText.Get(), true);
        CoinsManager::Instance()->AddCoinsCounter(kCoinsWon);
    }
    if (s == kOpens) CoinsManager::Instance()->AddSkipsCounter();
    // A mixed result: enough tiles are open but no kind fills its row. If kOpens were 3, two coins
    // and a skip would come here, three coins would not.
    if (c < kOpens && b < kOpens && s < kOpens && c + b + s >= kOpens) StartCoroutine(PanelsSwap());
}

engine::Task QuestManager::PanelsSwap() {
    // Leaves the last icon in view for 2 s before the panels change.
    co_await engine::WaitForSeconds(2.0f);
    SetShown(quest.Get(), false);
    SetShown(complete.Get(), true);
}

void QuestManager::SetButtonsInteractable(bool value) {
    for (const auto& ref : rewardButtons) {
        GameObject* go = ref.Get();
        if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr)
            button->SetInteractable(value);
    }
}

void QuestManager::ContinueRV() {
    Click();
    Get_Coins();
}

void QuestManager::Get_Coins() {
    // Cleared before the wait, so a nonzero value found by waitAD_now was written during that
    // second.
    engine::PlayerPrefs::SetInt(PrefKeys::kLoadReward, 0);
    SetShown(Reward.Get(), true);
    Invoke("waitAD_now", 1.0f);
}

void QuestManager::waitAD_now() {
    // With the flag set the overlay goes at once; otherwise waitAD removes it 3 s later, about 4 s
    // after Get_Coins.
    if (engine::PlayerPrefs::GetInt(PrefKeys::kLoadReward, 0) != 0) {
        off_R();
    } else {
        Invoke("waitAD", 3.0f);
    }
}

void QuestManager::waitAD() { SetShown(Reward.Get(), false); }

void QuestManager::off_R() { SetShown(Reward.Get(), false); }

// Undoes the button lock set at the end of Reveal and closes the video panel.
void QuestManager::RVReward() {
    SetButtonsInteractable(true);
    SetShown(RVPanel.Get(), false);
}

void QuestManager::Nothanks() {
    Click();
    spdlog::info("NoThanksAction");
    // The same exit as NoThanksAction, but 2 s later.
    Invoke("NoThanksDone", 2.0f);
}

// Shows the same panels as PanelsSwap, without its wait, and pays nothing.
void QuestManager::NoThanksDone() {
    SetShown(complete.Get(), true);
    SetShown(quest.Get(), false);
}

void QuestManager::NoThanksAction() {
    Click();
    spdlog::info("NoThanksAction");
    NoThanksDone();
}

}  // namespace zelvo::game
