#pragma once
// What an autopilot needs to know about the moving and force elements near the ball, read
// from the course as a player reads the screen: a ferry platform to wait for and ride, a side
// wind to lean against, a jump pad to take straight and fast, a hazard to pass on its free
// side. Both the skilled and the casual driver take their speed and push from it on top of
// their line following. The elements are gathered once when play starts on a course (Scan),
// not searched for every frame; a hazard's reach (where on the line it can touch the ball,
// for a turning one the whole circle it sweeps) is worked out then too.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/bot/CoursePath.h"

namespace zelvo::game {

class FanBlow;
class JumpPower;
class RampMove;

class ElementSight {
public:
    struct Advice {
        // At most this speed along the line (0: stop and wait).
        bool holdSpeed = false;
        float speed = 0.0f;
        // On a ferry deck: `speed` is then the speed relative to the deck, which moves at
        // `carry`, and the ball keeps to the line rather than aiming ahead.
        bool riding = false;
        engine::Vec3 carry{0.0f};
        // Acceleration the wind gives the ball now; the driver pushes against it.
        engine::Vec3 wind{0.0f};
        bool jumpAhead = false;   // a jump pad within reach: straight and fast
        bool ferryAhead = false;  // the gap ahead is a ferry's: no jump to take
        // A hazard ahead or beside: keep this far to the right of the line (negative: left).
        bool avoid = false;
        float offset = 0.0f;
    };

    // Where a hazard can touch the ball, in the line's terms: progress and lateral ranges.
    struct HazardZone {
        float sMin = 0.0f, sMax = 0.0f;
        float latMin = 0.0f, latMax = 0.0f;
    };

    // Gathers the elements of the active scenes (those of active objects); the hazards'
    // reach is measured on `path`.
    void Scan(const CoursePath& path);
    // `s` is the ball's progress on `path`; `brake` the deceleration the driver counts on.
    Advice Look(const CoursePath& path, float s, const engine::Vec3& position, float brake,
                float topSpeed) const;

    static constexpr float kJumpSight = 18.0f;       // m of line ahead checked for a jump pad
    static constexpr float kFerrySight = 30.0f;      // m before a ferry's near dock it is heeded
    static constexpr float kFerryGapSight = 45.0f;   // m before it its gap is not a jump
    static constexpr float kHazardSight = 14.0f;     // m before a hazard the line moves aside
    static constexpr float kHazardClearance = 1.1f;  // m from a hazard's edge to the ball's centre

    const std::vector<HazardZone>& hazards() const { return hazards_; }

private:
    std::vector<engine::Ref<RampMove>> ferries_;
    std::vector<engine::Ref<FanBlow>> fans_;
    std::vector<engine::Ref<JumpPower>> pads_;
    std::vector<HazardZone> hazards_;
};

}  // namespace zelvo::game
