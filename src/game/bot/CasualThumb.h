#pragma once
// The casual player's thumb: the limits of a person's hand between what the pilot decides and
// the finger on the screen. It strokes and lifts in turns (a stroke of 0.15-0.4 s, then the
// finger is up for 0.1-0.3 s), each stroke a straight slide at one speed of at most
// kMaxSpeed pixels a second; the way and strength of a stroke are chosen when it begins, on
// what the player saw kReaction seconds before, and the aim is off by up to kAimError
// degrees. Every draw comes from one generator seeded by the run's seed, so a headless run
// repeats exactly.
#include <cstdint>
#include <deque>
#include <functional>
#include <random>

#include "engine/math/Math.h"

namespace zelvo::engine {
class InputSystem;
}

namespace zelvo::game {

class CasualThumb {
public:
    // Clear of the mouse (0), the window's fingers, the scripts' ids and the skilled finger.
    static constexpr int kFingerId = 2000001;

    static constexpr float kStrokeMin = 0.15f, kStrokeMax = 0.4f;  // s a finger slides
    static constexpr float kLiftMin = 0.1f, kLiftMax = 0.3f;       // s it is up between
    static constexpr float kMinSpeed = 250.0f;                     // px/s of a gentle stroke
    static constexpr float kMaxSpeed = 1100.0f;                    // px/s of the briskest
    static constexpr float kReaction = 0.25f;                      // s from seeing to acting
    static constexpr float kAimError = 10.0f;                      // degrees, either way
    static constexpr float kLengthSpread = 0.25f;  // of the stroke range, either way

    // What the player sees in a frame: the ball and the camera that shows it.
    struct Sight {
        double time = 0.0;
        engine::Vec3 position{0.0f};
        engine::Vec3 velocity{0.0f};
        engine::Vec3 cameraForward{0.0f, 0.0f, 1.0f};  // flat, unit
        engine::Vec3 cameraRight{1.0f, 0.0f, 0.0f};    // flat, unit
    };

    // A decision: the world direction to push (flat; zero for no stroke) and how hard, 0-1:
    // 0 is the shortest, gentlest stroke, 1 the longest and briskest.
    struct Intent {
        engine::Vec3 direction{0.0f};
        float strength = 0.0f;
    };
    using Decide = std::function<Intent(const Sight&)>;

    explicit CasualThumb(std::uint64_t seed);

    // Remembers this frame's sight; call every frame, before Frame.
    void See(const Sight& sight);
    // Moves the finger for this frame at game time `now`; `decide` is asked at the start of
    // each stroke with the sight of kReaction seconds before.
    void Frame(double now, float frameSeconds, engine::InputSystem& input, const Decide& decide);
    // Lifts the finger and forgets what was seen (a new course, a respawn).
    void Reset(engine::InputSystem& input);

    bool down() const { return down_; }

private:
    float Uniform(float low, float high);
    const Sight* Delayed(double now) const;
    bool BeginStroke(double now, engine::InputSystem& input, const Decide& decide);
    void Lift(engine::InputSystem& input, double now);
    static void Area(engine::Vec2& low, engine::Vec2& high);

    std::mt19937_64 random_;
    std::deque<Sight> seen_;
    bool down_ = false;
    double until_ = -1.0;  // end of the current stroke or lift
    engine::Vec2 position_{0.0f};
    engine::Vec2 velocity_{0.0f};  // px/s of the current stroke
};

}  // namespace zelvo::game
