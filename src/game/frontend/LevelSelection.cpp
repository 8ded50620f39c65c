#include "game/frontend/LevelSelection.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/device/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadingManager.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/SceneData.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;
using engine::Reachability;

ZELVO_COMPONENT(LevelSelection, engine::Component) {
    ZELVO_FIELDS(playButton, levelButtons, uI, tMP, Cc);
    ZELVO_OPS(Init, LoadLevel, LoadLevelButton, MainMenu, UnlockCar, VideoAdRewardLevelUnlock,
              DoubleReward, waitAD_now1, waitAD_now, waitAD_Later, waitAD_Later1, GetCoins,
              PrintNumber);
}

namespace {

bool Offline() { return Reachability::Current() == Reachability::NotReachable; }

// A null child is skipped, so a button may lack some of the markers without stopping the styling
// of the rest.
void ShowChild(engine::Button& button, int index, bool on) {
    if (engine::Transform* child = button.transform()->GetChild(index)) {
        child->gameObject()->SetActive(on);
    }
}

// A missing number child and a child without a text end in the same logged error, and the button
// otherwise keeps working.
void SetNumber(const LevelSelection& owner, engine::Button& button, int number) {
    engine::Transform* child = button.transform()->GetChild(LevelSelection::kNumberChild);
    engine::Text* label =
        child ? child->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (!label) {
        SceneData::Error(owner, "level button " + std::to_string(number) +
                                    " has no text on its child 3 for the level number");
        return;
    }
    label->SetText(std::to_string(number));
}

}  // namespace

void LevelSelection::Start() { Init(); }

void LevelSelection::Init() {
    if (Offline()) spdlog::info("Internet Not Connected");
    const int unlocked = PlayerPrefs::GetInt(PrefKeys::kUnlockedLevels, 0);
    const engine::Ref<LevelSelection> self(this);
    for (int i = 0; i < static_cast<int>(levelButtons.size()); ++i) {
        engine::Button* button = SceneData::RequireAt(*this, levelButtons, i, "levelButtons");
        if (!button) continue;
        auto click = [&](auto action) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self, i, action] {
                if (LevelSelection* ls = self.Get()) (ls->*action)(i);
            });
        };
        if (i == 0 && unlocked == 0) {  // a fresh game
            click(&LevelSelection::LoadLevel);
            ShowChild(*button, kLockChild, false);
            ShowChild(*button, kPassedChild, true);
            ShowChild(*button, kCurrentChild, true);
            SetNumber(*this, *button, 1);
        } else if (i < unlocked || i == unlocked) {  // passed or current
            button->SetInteractable(true);
            click(&LevelSelection::LoadLevel);
            ShowChild(*button, kLockChild, false);
            ShowChild(*button, kPassedChild, i < unlocked);
            ShowChild(*button, kCurrentChild, i == unlocked);
            SetNumber(*this, *button, i + 1);
        } else if (i == unlocked + 1) {  // next: offered for a video
            button->SetInteractable(true);
            click(&LevelSelection::VideoAdRewardLevelUnlock);
            ShowChild(*button, kLockChild, false);
            ShowChild(*button, kPassedChild, false);
            ShowChild(*button, kCurrentChild, false);
            ShowChild(*button, kNumberChild, false);
            ShowChild(*button, kVideoChild, true);
        } else {  // locked
            button->SetInteractable(false);
            ShowChild(*button, kLockChild, true);
            ShowChild(*button, kPassedChild, false);
            ShowChild(*button, kCurrentChild, false);
            ShowChild(*button, kNumberChild, false);
        }
    }
    ScrollToCurrent(unlocked);
}

void LevelSelection::ScrollToCurrent(int unlocked) {
    if (levelButtons.empty()) return;
    // Past the last level every button is a passed one: the list shows the end.
    const int last = static_cast<int>(levelButtons.size()) - 1;
    engine::Button* button =
        levelButtons[static_cast<std::size_t>(std::clamp(unlocked, 0, last))].Get();
    if (!button) return;
    auto* list = button->gameObject()->GetComponentInParent<engine::ScrollRect>();
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    if (list && rect) list->ScrollIntoView(*rect);
}

// Takes the zero-based index, not the number on the button: the button labelled 3 passes 2. The
// index is written before ChangeTo so that the scene being loaded finds the new choice.
void LevelSelection::LoadLevel(int n) {
    spdlog::info(" Level index = {}", n);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, n);
    ChangeTo(kPlayScene, true);
    HideUi();
}

// Enters play with the level that is already stored; unlike LoadLevel it writes no preference and
// plays no click.
void LevelSelection::LoadLevelButton() {
    ChangeTo(kPlayScene, true);
    HideUi();
}

// The screen is hidden only if a loader exists, so without one the menu stays visible instead of
// vanishing with no scene to follow.
void LevelSelection::MainMenu() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    spdlog::info("Play pressed");
    if (LoadingManager::Existing()) {
        ChangeTo(kLevelsScene, false);
        HideUi();
    }
}

void LevelSelection::UnlockCar() {
    // Count + 1 is the index of the button that Init offers for a video: with a count of 2 this
    // loads index 3.
    LoadLevel(PlayerPrefs::GetInt(PrefKeys::kUnlockedLevels, 0) + 1);
    Init();
}

void LevelSelection::VideoAdRewardLevelUnlock(int /*Index*/) {
    // Online the offer leads nowhere: nothing in the game calls UnlockCar.
    if (Offline()) spdlog::info("Internet Not Connected");
}

void LevelSelection::DoubleReward(int /*Index*/) {
    if (Offline()) {
        spdlog::info("Internet Not Connected");
        return;
    }
    // The method is named by a string, so renaming it means changing this text as well.
    Invoke("waitAD_now1", 0.2f);
}

void LevelSelection::waitAD_now1() {
    // "LoadReward" is only ever written 0, so this always takes the not-loaded branch.
    if (PlayerPrefs::GetInt(PrefKeys::kLoadReward, 0) == 0) Invoke("waitAD_Later1", 3.0f);
}

void LevelSelection::waitAD_now() {
    if (PlayerPrefs::GetInt(PrefKeys::kLoadReward, 0) == 0) Invoke("waitAD_Later", 3.0f);
}

void LevelSelection::GetCoins() {
    CoinsManager* wallet = CoinsManager::Instance();
    // Adds the current balance to itself, so 150 coins become 300 and an empty wallet stays empty.
    wallet->AddCoins(wallet->coins());
}

void LevelSelection::PrintNumber(int c) {
    Cc = c;
    spdlog::info(" Number 1= {}", c);
    spdlog::info(" Number = {}", Cc);
    spdlog::info("aaaa = {}", c);
    spdlog::info("aaaabbbb = {}", Cc);
}

void LevelSelection::ChangeTo(const char* scene, bool interstetial) {
    StartCoroutine(LoadingManager::Instance()->LoadYourAsyncScene(scene, interstetial));
}

void LevelSelection::HideUi() {
    if (engine::GameObject* go = uI.Get()) go->SetActive(false);
}

}  // namespace zelvo::game
