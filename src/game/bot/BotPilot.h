#pragma once
// The autopilot that plays the gameplay scene with a finger, course after course. Each frame,
// before the input module reads the touches, it looks at the level (the active course's
// waypoints, the ball, the camera, the panels) and moves its finger:
//  - once the ball stands at the spawn point it swipes up, as a player starts a level;
//  - it steers towards a point ahead on the course's centre line, pushing against the
//    difference between the velocity it wants and the ball's, in the camera's frame as the
//    game reads a swipe; it slows before turns and goes full speed when a gap is ahead;
//  - after a fall and respawn it finds the nearest stretch of line ahead again;
//  - when the level ends it logs one line, "bot: course <index> completed|failed time <s> s
//    falls <n> coins <c>" (n: the chances lost, by a drop off the track or a break on a
//    hazard; c: what the course's pickups paid), and presses the complete
//    panel's continue button or the failed panel's restart button, so the next course (or
//    the same one again) follows.
// The casual driver plays as a person does: it decides the same way but with the sight of a
// player (only the track just ahead), and its decisions go through a thumb with a person's
// limits (CasualThumb). The forward-only driver holds a straight swipe up and never steers.
// For every driver the pilot measures how far the camera turns away from the course's
// direction while the ball rolls on the track.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/bot/BotFinger.h"
#include "game/bot/CasualThumb.h"
#include "game/bot/CoursePath.h"
#include "game/bot/ElementSight.h"

namespace zelvo::engine {
class Engine;
class InputSystem;
}  // namespace zelvo::engine

namespace zelvo::game {

class CollissionManager;
class DropBoundary;
class LevelManager;

class BotPilot {
public:
    enum class Mode { Steer, Casual, Forward };

    struct CourseResult {
        int index = 0;  // the stored level index of the course
        bool completed = false;
        float seconds = 0.0f;  // game time from the start of play to the finish or failure
        int falls = 0;
        int coins = 0;        // what the course's pickups paid into the wallet
        int coinsBefore = 0;  // the wallet when the course began
        // The largest angle, degrees, between the camera's view on the ground and the
        // course's direction at the ball, while the ball rolled on the track.
        float cameraAngle = 0.0f;
    };

    // `seed` draws the casual player's strokes.
    explicit BotPilot(Mode mode, std::uint64_t seed = 0);

    void Frame(engine::Engine& engine, engine::InputSystem& input);
    const std::vector<CourseResult>& results() const { return results_; }
    Mode mode() const { return mode_; }

    // The log line of a result.
    static std::string Line(const CourseResult& result);
    // After a course (once the next one begins): all it paid (pickups, reward, piggy bank)
    // and the wallet then.
    static std::string BalanceLine(int index, int earned, int balance);
    void ReportBalance();

    static constexpr float kStartWait = 1.0f;    // s at the spawn before the swipe up
    static constexpr float kAxisPixels = 12.0f;  // finger travel a frame for a full push

private:
    enum class Phase { Waiting, Playing, Ended };

    void NewVisit(LevelManager& lm);
    bool WaitForSpawn(engine::Engine& engine);
    void Play(engine::Engine& engine, engine::InputSystem& input, LevelManager& lm);
    // The world-space direction to push this frame, or zero to let the ball roll.
    engine::Vec3 SteerDirection(const engine::Vec3& position, const engine::Vec3& velocity);
    void PlayCasual(engine::Engine& engine, engine::InputSystem& input, bool started);
    // The casual player's decision on what it saw.
    CasualThumb::Intent CasualIntent(const CasualThumb::Sight& sight) const;
    static bool GapAhead(const CoursePath& path, float from, float distance);
    // The narrowest width of ground across the line within `distance` ahead, metres.
    static float WidthAhead(const CoursePath& path, float from, float distance);
    void MeasureCamera(const engine::Vec3& position);
    void Push(engine::InputSystem& input, const engine::Vec3& direction);
    void CountFalls();
    void End(engine::Engine& engine, bool completed);
    void PressPanels(engine::Engine& engine);
    void PressMenus(engine::Engine& engine);

    Mode mode_;
    Phase phase_ = Phase::Waiting;
    BotFinger finger_;
    std::unique_ptr<CasualThumb> thumb_;  // the casual driver's
    CoursePath path_;
    ElementSight sight_;                                 // gathered when play starts
    std::vector<engine::Ref<DropBoundary>> boundaries_;  // the same
    engine::Ref<CollissionManager> breaker_;             // the ball's: it breaks on hazards
    std::vector<CourseResult> results_;
    engine::Ref<LevelManager> visit_;
    int index_ = 0;
    double spawnSeenAt_ = -1.0;
    double playStartedAt_ = -1.0;
    double finishedAt_ = -1.0;
    int falls_ = 0;
    int coinsAtStart_ = 0;             // the wallet when the visit began
    std::size_t balanceReported_ = 0;  // results whose balance line is out
    float cameraAngle_ = 0.0f;
    bool falling_ = false;
    bool relocate_ = true;
    double pressedAt_ = -1.0;  // unscaled time of the last panel press
    engine::Vec3 lastPosition_{0.0f};
    std::string warned_;  // the last problem logged, so that it is logged once
};

}  // namespace zelvo::game
