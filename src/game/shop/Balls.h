#pragma once
// One entry of the level manager's `balls`: indexed by ball index for the ball panel and by
// trail option for the trail shop, whose prices it carries.
#include "engine/core/Reflection.h"

namespace zelvo::game {

struct Balls {
    int ballsPrice = 0;      // kept for the scene data; no panel shows it
    int particlesPrice = 0;  // price of trail option <index>; the skybox panel shows it too
    int skyboxPrice = 0;     // kept for the scene data; nothing reads it

    static void Reflect(engine::FieldList<Balls>& r) {
        ZELVO_FIELDS(ballsPrice, particlesPrice, skyboxPrice);
    }
};

}  // namespace zelvo::game
