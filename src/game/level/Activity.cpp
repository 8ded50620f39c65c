/*
 * Ties a course to the scene's shared objects when it is enabled: the level manager gives the
 * player and receives the respawn point, and a coroutine later passes the same point to the ball
 * control. The two SpawnPlayer forms stand apart from that path; they use playerPos and work on
 * the player field directly. Field loading and a registered scene check catch bad course data
 * before the course is used.
 */
#include "game/level/Activity.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/ball/Ball.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/LevelManager.h"
#include "game/level/ReferenceManager.h"
#include "game/level/SceneChecks.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(Activity, engine::Component) {
    ZELVO_FIELDS(startDelay, playerPos, playerPosToSpawn, TrackObj, player, wayPoints, EnableEvent,
                 StartEvent, InitEvent, smf);
    // A negative delay is refused at load: the ball would spawn before the course is out.
    for (engine::FieldInfo& f : r.fields()) {
        if (f.name != "startDelay") continue;
        // The original loader is copied into the lambda before f.load is replaced; otherwise the
        // wrapper would call itself. It runs first so that startDelay holds the new value when
        // tested: 0 passes, -0.5 throws with the object's path and the value given.
        f.load = [load = f.load](void* owner, const engine::Json& j, engine::LoadContext& ctx) {
            load(owner, j, ctx);
            const float delay = static_cast<Activity*>(owner)->startDelay;
            if (delay >= 0.0f) return;
            const engine::GameObject* holder = ctx.holder();
            throw engine::AssetError("startDelay of the Activity on " +
                                     (holder ? holder->Path() : std::string("?")) +
                                     " must be 0 or more seconds, not " + j.dump());
        };
    }
    // One name for both forms: with an int the template copy, without one the move.
    ZELVO_OP_OPTIONAL_ARG(SpawnPlayer);
}

// The variable exists for its initializer, which registers the check during static initialization.
// The check gathers a message for each Activity without a spawn point instead of stopping at the
// first.
[[maybe_unused]] static const bool kActivityChecked =
    SceneChecks::Register("Activity", [](engine::Scene& scene) {
        std::vector<std::string> problems;
        for (Activity* a : SceneChecks::FindAll<Activity>(scene)) {
            if (!a->playerPosToSpawn) {
                problems.push_back(SceneData::Describe(*a, SceneData::Missing("playerPosToSpawn")));
            }
        }
        return problems;
    });

void Activity::OnEnable() {
    if (isDuplicate()) return;
    StartCoroutine(SpawnRoutine());
    LevelManager* levelManager = LevelManager::Existing();
    if (!levelManager) {
        SceneData::Error(*this,
                         "the scene has no LevelManager to take the player and the "
                         "respawn point");
    } else {
        if (Ball* ball = SceneData::Require(*levelManager, levelManager->Ball_Ref, "Ball_Ref")) {
            player = ball->gameObject();
        }
        // Set even when the ball is missing, since respawning needs the point whether or not
        // player could be filled.
        levelManager->currentCheckpointTransform = playerPosToSpawn;
    }
    // Runs without waiting for the spawn, and also when the scene has no level manager.
    EnableEvent.Invoke();
}

engine::Task Activity::SpawnRoutine() {
    // The spawn point and the ball control are looked up after the wait, so a change made during
    // the delay counts.
    co_await engine::WaitForSeconds(startDelay);
    engine::Transform* spawn = SceneData::Require(*this, playerPosToSpawn, "playerPosToSpawn");
    if (!spawn) co_return;
    BallUserControl* control = BallUserControl::Existing();
    if (!control) {
        SceneData::Error(*this, "the scene has no BallUserControl to spawn the ball");
        co_return;
    }
    control->SpawnPlayer(spawn);
}

void Activity::SpawnPlayer(int index) {
    engine::Transform* at = SceneData::Require(*this, playerPos, "playerPos");
    if (!at) return;
    ReferenceManager* registry = ReferenceManager::Instance();
    // An index that yields no template ends the call with player unchanged. Otherwise the field is
    // pointed at the copy, and the object it held before is not removed here.
    engine::GameObject* original =
        SceneData::RequireAt(*registry, registry->players, index, "players");
    if (!original) return;
    // The raise is along y and ignores the marker's rotation: a playerPos at height 2 puts the
    // copy at 2.5.
    player = engine::Instantiate(original, at->position() + engine::Vec3(0, kSpawnRaise, 0),
                                 at->rotation());
}

// Moves the existing object and creates nothing, so player has to be set first, by OnEnable, the
// scene data or the indexed form.
void Activity::SpawnPlayer() {
    engine::Transform* at = SceneData::Require(*this, playerPos, "playerPos");
    engine::GameObject* moved = SceneData::Require(*this, player, "player");
    if (!at || !moved) return;
    moved->transform()->SetPositionAndRotation(at->position() + engine::Vec3(0, kSpawnRaise, 0),
                                               at->rotation());
}

}  // namespace zelvo::game
