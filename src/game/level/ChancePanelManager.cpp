/*
 * Counts down from the moment the panel is enabled and, on expiry or through GiveChance, raises a
 * wait overlay that timed calls take down again. The countdown path only shows and hides that
 * overlay: the chance itself is credited in RVReward, which Chk_Coins leads to. RVReward and
 * NoThanks both end by reporting LevelFailed to the level manager and closing the panel.
 */
#include "game/level/ChancePanelManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

ZELVO_COMPONENT(ChancePanelManager, engine::Component) {
    ZELVO_FIELDS(Reward, imageFill, counter, noThanks, fillTime);
    // Invoke looks methods up by string, so renaming one of the delayed methods means changing its
    // name here and in the Invoke call.
    ZELVO_OPS(GiveChance, Get_Coins, waitAD_now, waitAD, off_R, Chk_Coins, RVReward,
              ActivateNoThanks, NoThanks, show_rv, load_rv);
}

void ChancePanelManager::OnEnable() {
    Invoke("ActivateNoThanks", 1.0f);
    // A reopened panel starts a full countdown, not where the last one stopped.
    elapsed_ = 0.0f;
    counting_ = true;
}

void ChancePanelManager::Update() {
    if (!counting_) return;
    // The last frame's step is clamped to the fill time so the ring ends full and the digits
    // stop at 1 instead of flashing 0.
    elapsed_ = std::min(elapsed_ + engine::Time::deltaTime(), fillTime);
    if (engine::Image* ring = imageFill.Get()) ring->SetFillAmount(elapsed_ / fillTime);
    if (engine::Text* digits = counter.Get()) {
        // Truncation turns 0.5 s elapsed into 3 (from 3.5), 1.5 s into 2 and the clamped 3.0 s
        // into 1. The 4.0 is one more than the default fillTime, so the two belong together.
        digits->SetText(std::to_string(static_cast<int>(4.0f - elapsed_)));
    }
    if (elapsed_ >= fillTime) {
        counting_ = false;
        Get_Coins();
    }
}

void ChancePanelManager::GiveChance() { Get_Coins(); }

void ChancePanelManager::Get_Coins() {
    // Cleared before the wait so that waitAD_now, a second later, sees only a value stored in
    // between. Nonzero hides the overlay then; zero keeps it for 3 s more, about 4 s in all.
    PlayerPrefs::SetInt(PrefKeys::kLoadReward, 0);
    if (engine::GameObject* overlay = SceneData::Require(*this, Reward, "Reward")) {
        overlay->SetActive(true);
    }
    Invoke("waitAD_now", 1.0f);
}

void ChancePanelManager::waitAD_now() {
    if (PlayerPrefs::GetInt(PrefKeys::kLoadReward, 0) != 0) {
        off_R();
    } else {
        Invoke("waitAD", 3.0f);
    }
}

void ChancePanelManager::waitAD() { off_R(); }

void ChancePanelManager::off_R() {
    if (engine::GameObject* overlay = SceneData::Require(*this, Reward, "Reward")) {
        overlay->SetActive(false);
    }
}

void ChancePanelManager::Chk_Coins() { RVReward(); }

void ChancePanelManager::RVReward() {
    // The chance is stored before LevelFailed runs, so the level manager can already find it
    // there.
    PlayerPrefs::SetInt(PrefKeys::kChance, PlayerPrefs::GetInt(PrefKeys::kChance, 0) + 1);
    if (LevelManager* lm = LevelManager::Existing()) lm->LevelFailed();
    ShowNoThanks();
    gameObject()->SetActive(false);
}

void ChancePanelManager::ActivateNoThanks() { ShowNoThanks(); }

void ChancePanelManager::NoThanks() {
    counting_ = false;
    if (LevelManager* lm = LevelManager::Existing()) lm->LevelFailed();
    gameObject()->SetActive(false);
}

void ChancePanelManager::ShowNoThanks() {
    if (engine::Button* button = SceneData::Require(*this, noThanks, "noThanks")) {
        button->gameObject()->SetActive(true);
    }
}

}  // namespace zelvo::game
