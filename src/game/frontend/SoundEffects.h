/*
 * Holds no state: each static function builds one effect from nothing and hands the samples back
 * by value, so the caller owns them. The matching seconds constant sets how many samples that is
 * at `kRate`: 0.08 s of click is 3528 samples, a 2 s roll 88200.
 */
#pragma once
// Recipes of the game's sound effects, made in code at 44.1 kHz mono. Each returns exactly
// `Length(name)` seconds of samples.
#include <string_view>
#include <vector>

namespace zelvo::game {

class SoundEffects {
public:
    static constexpr int kRate = 44100;

    static std::vector<float> Click();
    // Playback joins the last sample straight to the first, so the end of the buffer has to run on
    // into its beginning or each repeat is heard as a tick.
    static std::vector<float> Roll();      // seamless loop
    static std::vector<float> PipeRoll();  // seamless loop
    static std::vector<float> Land();
    static std::vector<float> Splash();
    static std::vector<float> Coin();
    static std::vector<float> Whoosh();
    static std::vector<float> Pop();
    static std::vector<float> Hammer();
    static std::vector<float> PigBreak();
    static std::vector<float> WheelTick();
    static std::vector<float> RailHit();

    static constexpr float kClickSeconds = 0.08f;
    static constexpr float kRollSeconds = 2.0f;
    static constexpr float kPipeRollSeconds = 2.0f;
    static constexpr float kLandSeconds = 0.45f;
    static constexpr float kSplashSeconds = 1.1f;
    static constexpr float kCoinSeconds = 0.7f;
    static constexpr float kWhooshSeconds = 0.6f;
    static constexpr float kPopSeconds = 0.16f;
    static constexpr float kHammerSeconds = 0.55f;
    static constexpr float kPigBreakSeconds = 1.4f;
    static constexpr float kWheelTickSeconds = 0.04f;
    static constexpr float kRailHitSeconds = 0.22f;
};

}  // namespace zelvo::game
