// The level manager's shop panels: the ball panel (flip through the models on the course and
// confirm one), the trail panel (browse, buy with coins, select) and the skybox panel (which
// skies are owned, the prices of the others). The fields are declared on LevelManager; the
// operations are bound to the panels' buttons in the scene.
#include <spdlog/spdlog.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/Activity.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

namespace {
// Does nothing in a scene without a sounds manager, so the panel operations can call it without a
// check of their own.
void Click() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
}
// The reference is resolved on each call and skipped when it yields null, so a scene that leaves a
// panel or button out still runs the rest of the operation.
void SetShown(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}
// Overload for references to components: it switches the whole game object that carries the
// component, so hiding LevelNumber hides its object and not just the text. A Ref<GameObject>
// matches the plain overload above, which wins over the template.
template <class T>
void SetShown(const Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject()->SetActive(active);
}
// A panel's own music is silenced only by "music" = 1.
float PanelVolume() { return PlayerPrefs::GetInt(PrefKeys::kMusic, 0) == 1 ? 0.0f : 1.0f; }
int Coins() { return PlayerPrefs::GetInt(PrefKeys::kCoins, 0); }
// Ownership is one preference per option and holds only at exactly 1. A trail with nothing stored
// reads as 0, which means not owned.
bool TrailOwned(int option) {
    return PlayerPrefs::GetInt(PrefKeys::UnlockedParticles(option), 0) == 1;
}
}  // namespace

// ---- Selected ball ---------------------------------------------------------------------------

int LevelManager::SelectedBallIndex() const {
    // With nothing stored yet this gives 0, the first model.
    return PlayerPrefs::GetInt(PrefKeys::kSelectedBallIndex, 0);
}

void LevelManager::SetSelectedBallIndex(int value) {
    PlayerPrefs::SetInt(PrefKeys::kSelectedBallIndex, value);
}

void LevelManager::SetPlayerCurrentBall() {
    // Hiding every model first leaves at most one visible. If the stored index yields no model,
    // none is shown.
    for (const auto& model : playerBalls) SetShown(model, false);
    if (GameObject* model =
            SceneData::RequireAt(*this, playerBalls, SelectedBallIndex(), "playerBalls")) {
        model->SetActive(true);
    }
}

// ---- Ball panel ------------------------------------------------------------------------------

void LevelManager::BallSelection(bool fromStartScreen) {
    Click();
    if (engine::AudioSource* sound = ballSelectionSound.Get()) sound->volume = PanelVolume();
    // Remembers where the panel was opened from. Select, BackButtonSelection and
    // ShowPlayAfterSelection read it to bring back either the main panel or the gameplay buttons.
    selectionIndex = fromStartScreen;
    SetShown(blobShadow, false);
    // ballIndex is the choice being browsed. It starts at the stored ball, and only Select writes
    // it back, so flipping through models changes no preference.
    ballIndex = SelectedBallIndex();
    particleIndex = PlayerPrefs::GetInt(PrefKeys::kParticles, 0);
    if (engine::Rigidbody* body = playerBall.Get()) {
        // Holds the ball still while its models are swapped. ShowPlayAfterSelection lifts this
        // again, so each way out of the panel has to go through it or the ball stays frozen.
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    for (const auto& model : playerBalls) SetShown(model, false);
    if (GameObject* model = SceneData::RequireAt(*this, playerBalls, ballIndex, "playerBalls")) {
        model->SetActive(true);
    }
    SetShown(mainPanel, false);
    SetShown(inputManager, false);
    SetShown(LevelNumber, false);
    if (fromStartScreen) {
        // The models come from playerBalls but the price from balls, so the index is checked
        // against balls separately. Outside that list the price text keeps its old value.
        if (ballIndex >= 0 && ballIndex < static_cast<int>(balls.size())) {
            if (engine::Text* price = particlesBuyPrice.Get()) {
                price->SetText(
                    std::to_string(balls[static_cast<std::size_t>(ballIndex)].particlesPrice));
            }
        }
    } else {
        // These four belong to a running level, so they are hidden only when the panel opens from
        // there. ShowPlayAfterSelection shows the same four under the same condition; keep the two
        // lists in step.
        SetShown(PauseButtonsGamePlay, false);
        SetShown(SkipButton, false);
        SetShown(gameplayBallSelection, false);
        SetShown(ChanceButtonsGamePlay, false);
    }
}

void LevelManager::BallSelectionBtn(int ballNumber) {
    Click();
    // A number at or past the end of balls falls back to the first ball: with 10 entries, 9 stays
    // 9 and 10 becomes 0.
    ballIndex = ballNumber < static_cast<int>(balls.size()) ? ballNumber : 0;
    for (const auto& model : playerBalls) SetShown(model, false);
    if (GameObject* model = SceneData::RequireAt(*this, playerBalls, ballIndex, "playerBalls")) {
        model->SetActive(true);
    }
}

void LevelManager::OnClickBallSelection(int index) {
    Click();
    // Only the pending choice changes here. The models on the course are left alone until Select.
    ballIndex = index;
    spdlog::info("{}", index);
}

void LevelManager::BallSelectionLeft() { Click(); }

void LevelManager::BallSelectionStart() {
    SetShown(left, false);
    SetShown(right, false);
}

void LevelManager::Select() {
    Click();
    // Stored before UpdateBall runs below, so whatever that call reads from the preferences is
    // already the new ball.
    SetSelectedBallIndex(ballIndex);
    SetShown(blobShadow, true);
    // Only switches a model on; hiding the others happens in BallSelection and BallSelectionBtn.
    if (GameObject* model = SceneData::RequireAt(*this, playerBalls, ballIndex, "playerBalls")) {
        model->SetActive(true);
    }
    BallUserControl* control = BallUserControl::Existing();
    if (selectionIndex) SetShown(mainPanel, true);
    SetShown(inputManager, true);
    if (control) control->UpdateBall();
    ShowPlayAfterSelection();
    AnalyticsEvents::LogEvent("Ball_Selected", ballIndex);
}

// Leaving the ball selection, by choosing a ball or by going back.
void LevelManager::ShowPlayAfterSelection() {
    SetShown(LevelNumber, true);
    if (engine::Rigidbody* body = playerBall.Get()) {
        // Undoes the FreezeAll set when the panel opened.
        body->constraints = engine::RigidbodyConstraints::None;
    }
    if (!selectionIndex) {
        SetShown(ChanceButtonsGamePlay, true);
        SetShown(PauseButtonsGamePlay, true);
        SetShown(SkipButton, true);
        SetShown(gameplayBallSelection, true);
    }
}

void LevelManager::Buy() { Click(); }

// Leaves without writing ballIndex to the preferences, so the stored ball stays the selected one.
// It also closes the trail panel.
void LevelManager::BackButtonSelection() {
    SetShown(blobShadow, true);
    SetShown(particlesSelection, false);
    if (selectionIndex) SetShown(mainPanel, true);
    SetShown(inputManager, true);
    ShowPlayAfterSelection();
    if (SmoothFollow* cam = SmoothFollow::Existing()) cam->InGamplayCam();
}

void LevelManager::GetITButton() {
    Click();
    // The method is found by its name in the string, so renaming GetITButtonDone means changing
    // this text too. The getCoins panel closes after 2 seconds.
    Invoke("GetITButtonDone", 2.0f);
}

void LevelManager::GetITButtonDone() { SetShown(getCoins, false); }

// ---- Trail panel -----------------------------------------------------------------------------

namespace {
// Number of trail options beyond "no trail" (option 0).
int TrailCount(const LevelManager& lm) { return static_cast<int>(lm.particlesEffects.size()); }
}  // namespace

void LevelManager::ParticlesSelection() {
    Click();
    if (engine::AudioSource* sound = particlesSelectionSound.Get()) sound->volume = PanelVolume();
    SetShown(mainPanel, false);
    SetShown(inputManager, false);
    ballIndex = SelectedBallIndex();
    particleIndex = PlayerPrefs::GetInt(PrefKeys::kParticles, 0);
    if (ballIndex >= 0 && ballIndex < static_cast<int>(playerBalls.size())) {
        // Only the selected model is hidden, which is why SetPlayerCurrentBallShown can restore
        // the view by switching on that one model.
        SetShown(playerBalls[static_cast<std::size_t>(ballIndex)], false);
    }
    SetShown(particlesSelection, true);
    SetShown(blobShadow, false);
    SetShown(LevelNumber, false);
    if (particleIndex < 0) particleIndex = static_cast<int>(balls.size());
    if (TrailOwned(particleIndex)) {
        SetShown(buyButton, false);
        SetShown(selectButton, true);
    } else {
        SetShown(buyButton, true);
        if (engine::Button* buy = buyButton.Get()) {
            // Set both ways, so a button left enabled earlier is disabled when coins run short: at
            // a price of 100, 80 coins disable it and 100 enable it.
            buy->SetInteractable(Coins() >= TrailPrice(particleIndex));
        }
        SetShown(selectButton, false);
    }
    for (const auto& effect : particlesEffects) SetShown(effect, false);
    for (int d = 0; d < static_cast<int>(ParticlePrice.size()); ++d) {
        if (engine::Text* label = ParticlePrice[static_cast<std::size_t>(d)].Get()) {
            // Label d stands for trail option d, so label 0 belongs to "no trail". The price is
            // looked up only for options not owned, so an owned one cannot trigger the range error
            // in TrailPrice.
            label->SetText(TrailOwned(d) ? "Free" : std::to_string(TrailPrice(d)));
        }
    }
    // Out of view while trails are previewed; SelectTrail and particlesBackButton show it again.
    if (Activity* activity = Activity::Existing()) SetShown(activity->TrackObj, false);
    // Option 0 has no effect object, so the effects sit one place lower than their options: option
    // 3 previews particlesEffects[2].
    if (particleIndex != 0) {
        if (GameObject* effect = SceneData::RequireAt(*this, particlesEffects, particleIndex - 1,
                                                      "particlesEffects")) {
            effect->SetActive(true);
        }
    }
}

// Trail prices live in the balls list, indexed by the option itself and not by option - 1, so "no
// trail" has an entry too. An option outside the list is reported and priced at 0.
int LevelManager::TrailPrice(int option) {
    if (option < 0 || option >= static_cast<int>(balls.size())) {
        SceneData::Error(*this, SceneData::OutOfRange("balls", balls.size(), option) +
                                    " (the price of trail option " + std::to_string(option) + ")");
        return 0;
    }
    return balls[static_cast<std::size_t>(option)].particlesPrice;
}

// Shared step of the left, right and direct buttons: it makes the option current, swaps buy and
// select by ownership, and replaces the preview and the price. Nothing is stored, so looking at a
// trail neither buys nor selects it.
void LevelManager::LookAtTrail(int option) {
    particleIndex = option;
    if (TrailOwned(option)) {
        SetShown(particlesBuyButton, false);
        SetShown(ParticlesSelectButton, true);
    } else {
        SetShown(particlesBuyButton, true);
        // Only ever made interactable here; the purchase checks the balance again.
        if (engine::Button* buy = particlesBuyButton.Get()) {
            if (Coins() >= TrailPrice(option)) buy->SetInteractable(true);
        }
        SetShown(ParticlesSelectButton, false);
    }
    for (const auto& effect : particlesEffects) SetShown(effect, false);
    if (option != 0) {
        if (GameObject* effect =
                SceneData::RequireAt(*this, particlesEffects, option - 1, "particlesEffects")) {
            effect->SetActive(true);
        }
    }
    if (engine::Text* price = particlesBuyPrice.Get()) {
        price->SetText(std::to_string(TrailPrice(option)));
    }
}

void LevelManager::ParticlesSelectionLeft() {
    Click();
    const int option = particleIndex - 1;
    // Options run from 0 to TrailCount inclusive, one more than there are effects. With 5 effects,
    // left from 0 gives -1 and wraps to 5, while right from 5 gives 6 and wraps to 0.
    LookAtTrail(option < 0 ? TrailCount(*this) : option);
}

void LevelManager::ParticlesSelectionRight() {
    Click();
    const int option = particleIndex + 1;
    LookAtTrail(option > TrailCount(*this) ? 0 : option);
}

void LevelManager::ParticlesSelectionBtn(int option) {
    Click();
    LookAtTrail(option < 0 ? TrailCount(*this) : option);
}

void LevelManager::ParticlesBuy() {
    Click();
    const int price = TrailPrice(particleIndex);
    // The button may still be enabled from a cheaper trail looked at before, so the balance
    // decides here. Exactly the price is enough: 100 coins buy a trail at 100, while 99 open the
    // notice and change nothing.
    if (Coins() < price) {
        SetShown(notEnoughCoins, true);
        return;
    }
    CoinsManager::Instance()->MinusCoins(price);
    // Writes the 1 that TrailOwned tests for. Buying does not select the trail; that takes a
    // separate press of the select button.
    PlayerPrefs::SetInt(PrefKeys::UnlockedParticles(particleIndex), 1);
    SetShown(particlesBuyButton, false);
    SetShown(ParticlesSelectButton, true);
}

// Stores the trail and shows the ball again but leaves the trail panel open, whereas SelectTrail
// also closes it and returns to the main panel.
void LevelManager::ParticlesSelect() {
    Click();
    PlayerPrefs::SetInt(PrefKeys::kParticles, particleIndex);
    AnalyticsEvents::LogEvent("Ball_Selected", particleIndex);
    SetShown(blobShadow, true);
    if (ballIndex >= 0 && ballIndex < static_cast<int>(playerBalls.size())) {
        SetShown(playerBalls[static_cast<std::size_t>(ballIndex)], true);
    }
}

void LevelManager::SelectTrail() {
    Click();
    SetShown(blobShadow, true);
    SetShown(mainPanel, true);
    SetShown(inputManager, true);
    // Goes by the stored ball, not by ballIndex.
    SetPlayerCurrentBallShown();
    SetShown(LevelNumber, true);
    SetShown(particlesSelection, false);
    HideTrailPreviews();
    if (Activity* activity = Activity::Existing()) SetShown(activity->TrackObj, true);
    // Must come before UpdateParticles, so that the ball control finds the new trail if it reads
    // the preference.
    PlayerPrefs::SetInt(PrefKeys::kParticles, particleIndex);
    if (BallUserControl* control = BallUserControl::Existing()) control->UpdateParticles();
    if (SmoothFollow* cam = SmoothFollow::Existing()) cam->InGamplayCam();
    AnalyticsEvents::LogEvent("Ball_Selected", particleIndex);
}

// Leaves the panel as SelectTrail does but without storing particleIndex, so the trail chosen
// earlier stays in force. The browsed option is dropped when ParticlesSelection next reloads
// particleIndex.
void LevelManager::particlesBackButton() {
    SetShown(blobShadow, true);
    SetPlayerCurrentBallShown();
    if (BallUserControl* control = BallUserControl::Existing()) control->UpdateParticles();
    SetShown(particlesSelection, false);
    HideTrailPreviews();
    if (Activity* activity = Activity::Existing()) SetShown(activity->TrackObj, true);
    SetShown(mainPanel, true);
    SetShown(inputManager, true);
    SetShown(LevelNumber, true);
    if (SmoothFollow* cam = SmoothFollow::Existing()) cam->InGamplayCam();
}

// The previews circle the ball's stand outside the trail panel, so leaving the panel must put
// them away, or the last one looked at keeps circling the ball in play.
void LevelManager::HideTrailPreviews() {
    for (const auto& effect : particlesEffects) SetShown(effect, false);
}

// Unlike SetPlayerCurrentBall, this does not hide the other models first; it suits the trail
// panel, which hides just the selected one.
void LevelManager::SetPlayerCurrentBallShown() {
    if (GameObject* model =
            SceneData::RequireAt(*this, playerBalls, SelectedBallIndex(), "playerBalls")) {
        model->SetActive(true);
    }
}

// ---- Skybox panel ----------------------------------------------------------------------------

void LevelManager::SkyboxSelection() {
    Click();
    if (GameObject* panel = selectSkyboxPanel.Get()) {
        // The music source sits on the panel object itself, so it is looked up there and skipped
        // if the panel has none.
        if (auto* sound = panel->GetComponent<engine::AudioSource>()) sound->volume = PanelVolume();
    }
    skyBoxIndex = PlayerPrefs::GetInt(PrefKeys::kSelectedskybox, 0);
    SetShown(LevelNumber, false);
    SetShown(SkipButton, false);
    SetShown(selectSkyboxPanel, true);
    SetShown(mainPanel, false);
    SetShown(inputManager, false);
    for (int c = 0; c < static_cast<int>(WorldPrice.size()); ++c) {
        engine::Text* label = WorldPrice[static_cast<std::size_t>(c)].Get();
        // A label slot left empty is passed over, and the labels after it are still filled.
        if (!label) continue;
        // The skies are priced with the trail prices of the same index.
        label->SetText(PlayerPrefs::GetInt(PrefKeys::UnlockedSkybox(c), 0) != 0
                           ? "Free"
                           : std::to_string(TrailPrice(c)));
    }
}

}  // namespace zelvo::game
