/*
 * Draws the ball list from ballDatas and handles looking at, buying and celebrating a ball.
 * OneTimePlay first fills each entry's UnlockBalls from the preference keys; from then on the
 * drawing and click code reads that flag, so a grant has to write both flag and key. Clicks go
 * through checkBallUnlockOrLock, which redraws the list and saves the selection only for an owned
 * ball. Coins and video both end in OnBallUnlockReward, which grants the ball at CurrentBallIndex,
 * selects it and schedules ResetCamera to bring the list back.
 */
#include "game/shop/BallSelectionHandler.h"

#include <spdlog/spdlog.h>

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

ZELVO_COMPONENT(BallSelectionHandler, engine::Component) {
    ZELVO_FIELDS(ballDatas, SelectButtons, GetButtons, TrythisBtn, GetThisBtn, PriceText,
                 CongratulationPanel, ConBgScreen, Cong_BallIcon, NotEnoughCoinPanel,
                 SelectionScrollPanel, BallParticleObj, BallCamera, DefaultValue, RewardValue,
                 CurrentBallIndex, TotalBallUnlock, currentSelectedBall);
    // OneTimePlay and ResetCamera are also passed to Invoke as strings, which the compiler does
    // not check, so a rename has to change those strings too.
    ZELVO_OPS(OneTimePlay, CheckUnlockBall, OnClickSelectBall, checkBallUnlockOrLock,
              OnCickBuyBallWithCoins, OnCickRewardVideoUnlockBall, OnBallUnlockReward, ResetCamera,
              TryAgainWatchVideo);
}

namespace {
void PlayClick() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
}
void SetShown(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}
// Ownership is keyed by Ball_ID while the selection is a position in ballDatas. Reordering the
// entries therefore keeps what is owned but changes which ball a saved index means, and two
// entries with the same Ball_ID share one key.
bool Owned(const BallData& ball) {
    return PlayerPrefs::GetInt(PrefKeys::UnlockBall(ball.Ball_ID), 0) == 1;
}
}  // namespace

int BallSelectionHandler::SelectedBallIndex() const {
    return PlayerPrefs::GetInt(PrefKeys::kSelectedBallIndex, 0);
}

void BallSelectionHandler::SetSelectedBallIndex(int value) {
    PlayerPrefs::SetInt(PrefKeys::kSelectedBallIndex, value);
}

void BallSelectionHandler::Start() { Invoke("OneTimePlay", kOneTimeDelay); }

// Reports a bad index as a scene-data error and gives null; with 12 entries, 11 is the last valid
// index and 12 fails. The pointer goes into the vector, so it must not be kept across a change of
// its size.
BallData* BallSelectionHandler::Entry(int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(ballDatas.size())) {
        return &ballDatas[static_cast<std::size_t>(index)];
    }
    SceneData::Error(
        *this, SceneData::OutOfRange("ballDatas", ballDatas.size(), index) + " (" + what + ")");
    return nullptr;
}

// ---- Ownership and drawing -----------------------------------------------------------------

void BallSelectionHandler::OneTimePlay() {
    if (PlayerPrefs::GetInt(PrefKeys::kBallSelectionOneTime, 0) == 0) {
        // A fresh install owns the first ball only, and rolls it.
        SetSelectedBallIndex(0);
        for (std::size_t j = 0; j < ballDatas.size(); ++j) {
            const bool first = j == 0;
            PlayerPrefs::SetInt(PrefKeys::UnlockBall(ballDatas[j].Ball_ID), first ? 1 : 0);
            ballDatas[j].UnlockBalls = first;
        }
        PlayerPrefs::SetInt(PrefKeys::kBallSelectionOneTime, 1);
    } else {
        // Later runs leave the keys and the saved selection alone and only copy ownership into the
        // flags.
        for (BallData& ball : ballDatas) ball.UnlockBalls = Owned(ball);
    }
    CheckUnlockBall();
}

// Switches every highlight off, so a caller that wants one lit must call SetHighlight afterwards.
// An index outside the list, such as -1, hides all preview models.
void BallSelectionHandler::DrawEntries(int shownPreview) {
    for (std::size_t j = 0; j < ballDatas.size(); ++j) {
        BallData& ball = ballDatas[j];
        const bool owned = ball.UnlockBalls;
        // The button lists may be shorter than ballDatas; entries beyond their end simply have no
        // button to switch.
        if (j < SelectButtons.size()) SetShown(SelectButtons[j], owned);
        if (j < GetButtons.size()) SetShown(GetButtons[j], !owned);
        SetShown(ball.UnlockImage, !owned);
        if (ball.Ball) ball.Ball->SetActive(static_cast<int>(j) == shownPreview);
        SetHighlight(static_cast<int>(j), false);
    }
}

void BallSelectionHandler::SetHighlight(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(ballDatas.size())) return;
    if (engine::Component* c = ballDatas[static_cast<std::size_t>(index)].SelectedBtn.Get()) {
        c->SetEnabled(on);
    }
}

void BallSelectionHandler::CheckUnlockBall() {
    const int selected = SelectedBallIndex();
    DrawEntries(selected);
    // A saved index can point past a list that has since become shorter; then no entry is
    // highlighted and the two offer buttons stay as they are.
    if (selected < 0 || selected >= static_cast<int>(ballDatas.size())) return;
    if (!ballDatas[static_cast<std::size_t>(selected)].UnlockBalls) return;
    SetShown(TrythisBtn, false);
    SetShown(GetThisBtn, false);
    SetHighlight(selected, true);
}

void BallSelectionHandler::OnClickSelectBall(int index) {
    PlayClick();
    CurrentBallIndex = index;
    checkBallUnlockOrLock(index);
}

// With ball 0 selected and ball 2 locked, looking at 2 shows its model, price and both offer
// buttons and clears the highlights, but the saved index stays 0. Once 2 is owned, the same call
// hides the offers, saves 2 and highlights it.
void BallSelectionHandler::checkBallUnlockOrLock(int index) {
    BallData* ball = Entry(index, "the ball looked at");
    if (!ball) return;
    const bool owned = ball->UnlockBalls;
    SetShown(TrythisBtn, !owned);
    SetShown(GetThisBtn, !owned);
    if (!owned) {
        if (engine::Text* price = PriceText.Get()) price->SetText(std::to_string(ball->Ball_Price));
    }
    DrawEntries(index);
    if (!owned) return;
    SetSelectedBallIndex(index);
    SetHighlight(index, true);
    // Without a level manager only the saved index changes.
    if (LevelManager* lm = LevelManager::Existing()) lm->SetPlayerCurrentBall();
}

// ---- Buying ----------------------------------------------------------------------------------

void BallSelectionHandler::OnCickBuyBallWithCoins() {
    PlayClick();
    BallData* ball = Entry(CurrentBallIndex, "buying with coins");
    if (!ball) return;
    CoinsManager* wallet = CoinsManager::Instance();
    // A balance equal to the price is enough: 50 coins buy a ball costing 50 and leave 0.
    // MinusCoins does not check the balance itself, so this test must come before it.
    if (wallet->coins() < ball->Ball_Price) {
        SetShown(NotEnoughCoinPanel, true);
        return;
    }
    wallet->MinusCoins(ball->Ball_Price);
    OnBallUnlockReward();
}

void BallSelectionHandler::OnCickRewardVideoUnlockBall() {
    PlayClick();
    AdmobAdsManager* ads = AdmobAdsManager::Instance();
    if (!ads) {
        // Without an ad manager in the game the ball is granted at once.
        OnBallUnlockReward();
        return;
    }
    // The callback may run after the shop is gone, so it holds a Ref and looks the shop up again
    // instead of capturing a bare pointer.
    ads->ShowRewardVideo([self = Ref<BallSelectionHandler>(this)] {
        if (BallSelectionHandler* shop = self.Get()) shop->OnBallUnlockReward();
    });
}

void BallSelectionHandler::OnBallUnlockReward() {
    BallData* ball = Entry(CurrentBallIndex, "the ball granted");
    if (!ball) return;
    MoveCamera(RewardValue, kCloseUpFov, "RewardValue");
    SetShown(ConBgScreen, true);
    SetShown(BallParticleObj, false);
    SetShown(SelectionScrollPanel, false);
    // The flag has to be set before checkBallUnlockOrLock below, which would otherwise treat the
    // ball as locked, offer it again and not select it.
    ball->UnlockBalls = true;
    PlayerPrefs::SetInt(PrefKeys::UnlockBall(ball->Ball_ID), 1);
    if (engine::Image* icon = Cong_BallIcon.Get()) icon->SetSprite(ball->BallIcon);
    SetShown(CongratulationPanel, true);
    checkBallUnlockOrLock(CurrentBallIndex);
    // The close-up takes kCameraMove, 0.5 s of the 3.3 s, so the camera rests on the ball for
    // about 2.8 s before it returns.
    Invoke("ResetCamera", kCelebration);
}

void BallSelectionHandler::ResetCamera() {
    MoveCamera(DefaultValue, kListFov, "DefaultValue");
    SetShown(SelectionScrollPanel, true);
    SetShown(ConBgScreen, false);
    SetShown(BallParticleObj, true);
}

// Moves position, rotation and field of view together over kCameraMove. If the camera or the pose
// is missing nothing moves, but the callers still switch their panels.
void BallSelectionHandler::MoveCamera(const Ref<engine::Transform>& pose, float fov,
                                      const char* field) {
    engine::Camera* camera = SceneData::Require(*this, BallCamera, "BallCamera");
    engine::Transform* to = SceneData::Require(*this, pose, field);
    if (!camera || !to) return;
    engine::Transform* t = camera->transform();
    engine::Tween::Move(t, to->position(), kCameraMove);
    engine::Tween::Rotate(t, to->rotation(), kCameraMove);
    const Ref<engine::Camera> cam(camera);
    // Both lambdas test the Ref on each call, as the camera can disappear while the tween is
    // running.
    engine::Tween::Float([cam] { return cam ? cam->fieldOfView : 0.0f; },
                         [cam](float v) {
                             if (cam) cam->fieldOfView = v;
                         },
                         fov, kCameraMove)
        .SetTarget(camera);
}

}  // namespace zelvo::game
