// The level manager's chances and respawn: the player's body, the five chance slots, falls,
// respawns at the last checkpoint and the refill a rewarded video buys.
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/DropBoundary.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneData.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;
using engine::Ref;

// ---- The player's body ----------------------------------------------------------------------

engine::Rigidbody* LevelManager::PlayerBody() {
    // The body is looked up afresh on each call and may be null, either because player is not set
    // or because it has no Rigidbody. Callers must test the result, as the three setters below do.
    engine::GameObject* ball = SceneData::Require(*this, player, "player");
    if (!ball) return nullptr;
    if (auto* body = ball->GetComponent<engine::Rigidbody>()) return body;
    SceneData::Error(*this, "player (" + ball->Path() + ") has no Rigidbody");
    return nullptr;
}

void LevelManager::SetStopBall() {
    // A kinematic body ignores forces and gravity, so the ball stays put until SetMoveBall or
    // other code makes it dynamic again.
    if (engine::Rigidbody* body = PlayerBody()) body->SetIsKinematic(true);
}

void LevelManager::SetMoveBall() {
    if (engine::Rigidbody* body = PlayerBody()) body->SetIsKinematic(false);
}

void LevelManager::SetMass() {
    if (engine::Rigidbody* body = PlayerBody()) body->SetMass(kFinishMass);
}

// ---- Chances and respawn --------------------------------------------------------------------

int LevelManager::chance() const { return PlayerPrefs::GetInt(PrefKeys::kChance, 0); }

// Redraws the slots from the stored chance count, so a caller that changes the count must store it
// first. The ball icon is hidden on every call, and the plus-one coin is shown on request but not
// hidden again here.
void LevelManager::ChanceSetCallBack(bool showPlusOne) {
    if (engine::Transform* icon = SceneData::Require(*this, ballIcon, "ballIcon")) {
        icon->gameObject()->SetActive(false);
    }
    if (showPlusOne) Show(plusOneCoin, "plusOneCoin", true);
    const int selected = PlayerPrefs::GetInt(PrefKeys::kSelectedBallIndex, 0);
    for (int i = 0; i < kStartChances; ++i) {
        engine::Image* empty = SceneData::RequireAt(*this, chanceImages, i, "chanceImages");
        engine::GameObject* filled = SceneData::RequireAt(*this, rotatingBalls, i, "rotatingBalls");
        // With 3 chances, slots 0 to 2 show a ball and slots 3 and 4 show the empty image. A
        // missing image or display is skipped without affecting the other half of its slot.
        if (i < chance()) {
            if (empty) empty->SetEnabled(false);
            if (!filled) continue;
            filled->SetActive(true);
            engine::Transform* slot = filled->transform();
            for (int k = 0; k < slot->childCount(); ++k) {
                // A filled slot holds one child per ball model, and the one at the selected index
                // is shown. If the slot has no child at that index, none of its models is visible.
                slot->GetChild(k)->gameObject()->SetActive(k == selected);
            }
        } else {
            if (filled) filled->SetActive(false);
            if (empty) empty->SetEnabled(true);
        }
    }
}

void LevelManager::SetChanceUi(int /*ignored*/) { (void)chance(); }

void LevelManager::LevelFailedINIT() {
    if (isCompleted) return;
    LevelFailed();
}

// Picks one of three outcomes. Starting from 5 chances, five falls each cost one and respawn the
// ball, taking the count to 0; the sixth fall opens the failed panel.
void LevelManager::LevelFailed() {
    if (chance() <= 0) {
        isFailed = true;
        Show(failedPanel, "failedPanel", true);
        load_int();  // interstitial request
        return;
    }
    if (!currentCheckpointTransform) {
        // No respawn point: the visit starts over and keeps its chances.
        SendEvent("Level_Failed");
        StartCoroutine(LoadLevel(0.2f));
        return;
    }
    // The ball is frozen before it is moved, so that the speed of the fall does not act on it
    // during the respawn.
    if (BallUserControl* control = BallUserControl::Existing()) {
        if (engine::Rigidbody* body = control->rb.Get()) body->SetIsKinematic(true);
    }
    if (SmoothFollow* cam = FollowCamera.Get()) cam->startMove = false;
    // The lower count has to be stored before ChanceSetCallBack, which reads it back to draw the
    // slots.
    PlayerPrefs::SetInt(PrefKeys::kChance, chance() - 1);
    PlayerPrefs::Save();
    ChanceSetCallBack(false);
    RespawnPlayer();
    load_int();  // interstitial request
}

// Puts the ball back at the current checkpoint and undoes what the fall changed. It does not touch
// the chance count; LevelFailed takes the chance before calling it, and RestartLevel calls it
// without taking one.
void LevelManager::RespawnPlayer() {
    SmoothFollow* cam = SceneData::Require(*this, FollowCamera, "FollowCamera");
    // Restores the four follow values and the flag that CameraOnFail overwrote, using the camera's
    // own gameplay settings.
    if (cam) {
        cam->FailCheck = false;
        cam->distance = cam->GamePlayCamera.Distance;
        cam->height = cam->GamePlayCamera.HeightSub;
        cam->reachDamping = cam->GamePlayCamera.ReachDamping;
        cam->heightDamping = cam->GamePlayCamera.HeightDamping;
    }
    BallUserControl* control = BallUserControl::Existing();
    if (!control) SceneData::Error(*this, "the scene has no BallUserControl to respawn");
    if (engine::Rigidbody* body = control ? control->rb.Get() : nullptr) {
        // The drags come from CurDrag and CurAngDrag, so the ball returns with the values of its
        // present form. Clearing the constraints lets it move and turn on every axis again.
        body->angularDrag = CurAngDrag;
        body->drag = CurDrag;
        body->constraints = engine::RigidbodyConstraints::None;
    }
    // Rearms the drop boundary, which could otherwise still count as used from the last fall.
    if (game::DropBoundary* boundary = DropBoundary.Get()) boundary->once = false;
    if (control) {
        engine::Transform* point =
            SceneData::Require(*this, currentCheckpointTransform, "currentCheckpointTransform");
        if (point) control->ReSpawnPlayer(point);
    }
    // Comes after the ball has been moved, so the camera is reset with the ball already at the
    // checkpoint.
    if (cam) {
        cam->startMove = false;
        cam->CameraOnBack();
    }
}

void LevelManager::Refill() {
    PlayClick();
    PlayRolling();
    show_Refil();
}

// The respawn is handed over as a reward action and does not run here. Without an ad manager
// nothing happens and the failed panel stays open.
void LevelManager::show_Refil() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) {
        ads->ShowRewardVideo(RewardAction(&LevelManager::RestartLevel));
    }
}

void LevelManager::RestartLevel() {
    Show(Reward, "Reward", false);
    // The bought respawn plays on: the failed panel would otherwise cover the course and
    // swallow every swipe.
    if (engine::GameObject* panel = failedPanel.Get()) panel->SetActive(false);
    // Clears the failed state but adds no chance. With the count still at 0, the next fall opens
    // the failed panel again.
    isFailed = false;
    PlayClick();
    PlayRolling();
    if (BallUserControl* control = BallUserControl::Existing()) {
        if (engine::Rigidbody* body = control->rb.Get()) body->SetIsKinematic(true);
    }
    RespawnPlayer();
}

void LevelManager::RewardNotShow_RestartLevel() { PlayClick(); }

void LevelManager::CameraOnFail() {
    SmoothFollow* cam = SceneData::Require(*this, FollowCamera, "FollowCamera");
    if (!cam) return;
    // Pulls the camera in close for the fall. These values stay in force until RespawnPlayer
    // restores the gameplay ones or the scene is reloaded.
    cam->distance = 2.0f;
    cam->height = 2.0f;
    cam->FailCheck = true;
    cam->heightDamping = 1.0f;
    cam->reachDamping = 200.0f;
    cam->startMove = false;
}

}  // namespace zelvo::game
