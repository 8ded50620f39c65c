#pragma once
// One framing of the follow camera: the play view and the three shop views each have one.
#include "engine/core/Reflection.h"

namespace zelvo::game {

struct CameraSetting {
    float HeightSub = 0.0f;     // height, or height offset in the shop views
    float RotatonAngle = 0.0f;  // yaw offset in degrees, or circling speed in degrees/second
    float Distance = 0.0f;      // metres behind the pivot
    float ReachDamping = 0.0f;
    float HeightDamping = 0.0f;

    static void Reflect(engine::FieldList<CameraSetting>& r) {
        ZELVO_FIELDS(HeightSub, RotatonAngle, Distance, ReachDamping, HeightDamping);
    }
};

}  // namespace zelvo::game
