#pragma once
// Timed taps, swipes, holds and button presses that stand in for a finger in headless runs,
// bots and tests (the program's --script FILE). Times are seconds since the script started,
// on the engine's unscaled clock, so a paused game (time scale 0) still receives the taps
// that resume it. Positions are screen pixels with the origin at the upper left (as in a
// screenshot); a "screen W H" line says the positions were written for a W x H screen and
// scales them to the actual one.
//
// Script text, one action a line, '#' starts a comment:
//   screen 540 960
//   1.0 tap 270 800
//   2.0 swipe 270 800 270 500 0.15        # from, to, duration
//   3.0 hold 270 700 1.5                  # position, duration
//   4.0 press /Canvas/StartPanel/PlayButton   (a path with spaces goes in double quotes)
//   5.0 back                              # the device's back key (Escape)
// A press fires the button's click handlers as a tap on it would: it is reported, and does
// nothing, when the object is missing or inactive, has no Button or Toggle, or is not
// interactable.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace zelvo::engine {

class InputSystem;

class ScriptedInput {
public:
    enum class Kind { Tap, Swipe, Hold, Press, Back, Offline };
    struct Action {
        Kind kind = Kind::Tap;
        double at = 0.0;
        Vec2 from{0.0f}, to{0.0f};  // script coordinates
        double duration = 0.0;
        std::string target;  // Press: path of the button
        int line = 0;        // 0 for actions added from code
    };

    // Adds the actions of a script; returns "" or an error "SOURCE:LINE: what" (and adds
    // nothing). LoadFile reads the file first.
    std::string Parse(const std::string& text, const std::string& source = "script");
    std::string LoadFile(const std::string& path);

    void Tap(double at, const Vec2& position);
    void Swipe(double at, const Vec2& from, const Vec2& to, double duration);
    void Hold(double at, const Vec2& position, double duration);
    void Press(double at, const std::string& path);
    // Switches the device's reachability report: offline, or reachable by a local network.
    void Offline(double at, bool offline);
    void Back(double at);
    // The size the positions were written for; (0, 0) uses them as they are.
    void SetReferenceScreen(int width, int height);

    // Feeds the input module the events due by `now` (seconds since the script started).
    void Update(double now, InputSystem& input);
    bool finished() const;
    const std::vector<Action>& actions() const { return actions_; }

    static constexpr int kFirstFinger = 1000000;

private:
    struct Progress {
        int state = 0;  // 0 waiting, 1 finger down, 2 done
        Vec2 last{0.0f};
    };
    void Add(const Action& a);
    Vec2 ToScreen(const Vec2& scriptPosition) const;
    void RunPress(const Action& a) const;

    std::vector<Action> actions_;
    std::vector<Progress> progress_;
    std::string source_ = "script";
    int refWidth_ = 0, refHeight_ = 0;
};

}  // namespace zelvo::engine
