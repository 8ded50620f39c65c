#pragma once
// Per-level data of the level manager's `LevelsData`, indexed by level index.
#include "engine/core/Reflection.h"

namespace zelvo::game {

struct Levels {
    int levelIndex = 0;   // kept for the scene data; nothing reads it
    int levelReward = 0;  // coins paid for completing the course
    int skyboxIndex = 0;  // kept for the scene data; nothing reads it

    static void Reflect(engine::FieldList<Levels>& r) {
        ZELVO_FIELDS(levelIndex, levelReward, skyboxIndex);
    }
};

}  // namespace zelvo::game
