#pragma once
// The level activator of a course (a scene singleton): when the course becomes active it
// makes its spawn point the level manager's first respawn point, takes the player ball from
// the level manager and, `startDelay` seconds later, has the ball control spawn the ball
// there. It also holds the course's track object and waypoints for the trail panel and the
// path guide.
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Singleton.h"

namespace zelvo::game {

class SmoothFollow;

class Activity : public engine::SimpleSingleton<Activity> {
public:
    float startDelay = 0.0f;                   // seconds between activation and the ball's spawn
    engine::Ref<engine::Transform> playerPos;  // where SpawnPlayer puts a player
    engine::Ref<engine::Transform> playerPosToSpawn;  // the ball's spawn and first respawn point
    engine::Ref<engine::GameObject> TrackObj;
    engine::Ref<engine::GameObject> player;  // taken from the level manager at activation
    std::vector<engine::Ref<engine::Transform>> wayPoints;
    engine::ActionList EnableEvent;  // invoked at activation
    engine::ActionList StartEvent;   // kept for the scene data; never invoked
    engine::ActionList InitEvent;    // kept for the scene data; never invoked
    engine::Ref<SmoothFollow> smf;   // kept for the scene data; not used

    void OnEnable() override;

    // A copy of registry template `index` at playerPos becomes `player`.
    void SpawnPlayer(int index);
    // Moves `player` to playerPos.
    void SpawnPlayer();

    static constexpr float kSpawnRaise = 0.5f;  // metres above playerPos

private:
    engine::Task SpawnRoutine();
};

}  // namespace zelvo::game
