/*
 * Parses timed input scripts and plays them into InputSystem as if fingers had made them. Parse
 * and the code-side methods such as Tap both end in Add, which keeps actions_ and progress_ the
 * same length. Each Update walks all actions and moves every due one through waiting, down and
 * done. Pointer actions become queued down, move and up events under a finger id of their own,
 * while press, back and offline act at once and finish in one step. Positions stay in script
 * coordinates until they are sent.
 */
#include "engine/input/ScriptedInput.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/TextFile.h"
#include "engine/device/Reachability.h"
#include "engine/display/Screen.h"
#include "engine/input/IScriptPressable.h"
#include "engine/input/InputSystem.h"

namespace zelvo::engine {

namespace {
// Splits a line into words; "double quoted" words may hold spaces. False on an open quote.
bool Words(const std::string& line, std::vector<std::string>& out) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A # starts a comment here and also ends an unquoted word, but inside quotes it is plain
        // text.
        if (i >= line.size() || line[i] == '#') break;
        if (line[i] == '"') {
            // There is no escape character, so a quoted word cannot contain a quote.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return false;
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) &&
                   line[end] != '#')
                ++end;
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// The text must be a number to its last character, so "1.5s" fails, as do empty text, infinity and
// NaN. v is overwritten even on failure.
bool Number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(v);
}
}  // namespace

std::string ScriptedInput::LoadFile(const std::string& path) {
    std::string text;
    // A file that cannot be read returns the reader's message; parse errors carry the path and
    // line number instead.
    if (const LoadResult r = TextFile::Read(path, text); r.failed()) return r.message();
    return Parse(text, path);
}

std::string ScriptedInput::Parse(const std::string& textIn, const std::string& source) {
    // Editors may start the file with a byte-order mark; it is not part of the first line.
    const std::string_view text = std::string_view(textIn).starts_with("\xEF\xBB\xBF")
                                      ? std::string_view(textIn).substr(3)
                                      : std::string_view(textIn);
    // Results gather in locals and are stored only after the last line has passed, so a bad script
    // changes nothing in this object.
    std::vector<Action> parsed;
    int refW = refWidth_, refH = refHeight_;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    // Captures the line counter by reference, so each message names the line being read.
    auto fail = [&](const std::string& what) {
        return source + ":" + std::to_string(number) + ": " + what;
    };
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> w;
        if (!Words(line, w)) return fail("unclosed quote");
        if (w.empty()) continue;
        // This line has no time. Scaling happens at playback, so the last screen line applies to
        // every action, including those above it.
        if (w[0] == "screen") {
            double sw = 0, sh = 0;
            if (w.size() != 3 || !Number(w[1], sw) || !Number(w[2], sh) || sw <= 0 || sh <= 0)
                return fail("expected \"screen WIDTH HEIGHT\" with positive sizes");
            refW = static_cast<int>(sw);
            refH = static_cast<int>(sh);
            continue;
        }
        Action a;
        a.line = number;
        if (!Number(w[0], a.at) || a.at < 0)
            return fail("expected a time in seconds (0 or more) first, got \"" + w[0] + "\"");
        if (w.size() < 2) return fail("expected an action after the time");
        const std::string& cmd = w[1];
        std::vector<double> n;
        // Checks the word count, with 2 added for the time and the command, then fills n. A swipe
        // takes 5 numbers, so 7 words. An empty result means success.
        auto numbers = [&](std::size_t count, const char* usage) -> std::string {
            if (w.size() != count + 2) return fail(std::string("expected \"") + usage + "\"");
            n.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                if (!Number(w[i + 2], n[i]))
                    return fail("\"" + w[i + 2] + "\" is not a number (" + usage + ")");
            }
            return "";
        };
        std::string err;
        if (cmd == "tap") {
            if (!(err = numbers(2, "TIME tap X Y")).empty()) return err;
            a.kind = Kind::Tap;
            // Equal ends and a duration left at 0 make a tap a swipe that goes nowhere.
            a.from = a.to = Vec2(n[0], n[1]);
        } else if (cmd == "swipe") {
            if (!(err = numbers(5, "TIME swipe X0 Y0 X1 Y1 SECONDS")).empty()) return err;
            if (n[4] <= 0) return fail("a swipe needs a duration above 0");
            a.kind = Kind::Swipe;
            a.from = Vec2(n[0], n[1]);
            a.to = Vec2(n[2], n[3]);
            a.duration = n[4];
        } else if (cmd == "hold") {
            if (!(err = numbers(3, "TIME hold X Y SECONDS")).empty()) return err;
            if (n[2] <= 0) return fail("a hold needs a duration above 0");
            a.kind = Kind::Hold;
            a.from = a.to = Vec2(n[0], n[1]);
            a.duration = n[2];
        } else if (cmd == "press") {
            if (w.size() != 3) return fail("expected \"TIME press /Path/To/Button\"");
            a.kind = Kind::Press;
            a.target = w[2];
        } else if (cmd == "back") {
            if (w.size() != 2) return fail("expected \"TIME back\"");
            a.kind = Kind::Back;
        } else if (cmd == "offline") {
            if (w.size() != 3 || (w[2] != "on" && w[2] != "off"))
                return fail("expected \"TIME offline on\" or \"TIME offline off\"");
            a.kind = Kind::Offline;
            // Stores the words on or off, the same form Offline() uses, so Update needs one test
            // for both.
            a.target = w[2];
        } else {
            return fail("unknown action \"" + cmd + "\" (tap, swipe, hold, press, back, offline)");
        }
        parsed.push_back(a);
    }
    source_ = source;
    refWidth_ = refW;
    refHeight_ = refH;
    for (const Action& a : parsed) Add(a);
    return "";
}

// The two vectors are matched by index and the index also forms the finger id, so actions can be
// appended during a run but not removed or reordered.
void ScriptedInput::Add(const Action& a) {
    actions_.push_back(a);
    progress_.emplace_back();
}

void ScriptedInput::Tap(double at, const Vec2& position) {
    Add({Kind::Tap, at, position, position, 0.0, {}, 0});
}
void ScriptedInput::Swipe(double at, const Vec2& from, const Vec2& to, double duration) {
    Add({Kind::Swipe, at, from, to, duration, {}, 0});
}
void ScriptedInput::Hold(double at, const Vec2& position, double duration) {
    Add({Kind::Hold, at, position, position, duration, {}, 0});
}
void ScriptedInput::Press(double at, const std::string& path) {
    Add({Kind::Press, at, {}, {}, 0.0, path, 0});
}
void ScriptedInput::Offline(double at, bool offline) {
    Add({Kind::Offline, at, {}, {}, 0.0, offline ? "on" : "off", 0});
}
void ScriptedInput::Back(double at) { Add({Kind::Back, at, {}, {}, 0.0, {}, 0}); }
void ScriptedInput::SetReferenceScreen(int width, int height) {
    refWidth_ = width;
    refHeight_ = height;
}

// A script with no actions counts as finished.
bool ScriptedInput::finished() const {
    return std::all_of(progress_.begin(), progress_.end(),
                       [](const Progress& p) { return p.state == 2; });
}

// With a reference of 540x960 on a 1080x1920 screen, (270, 800) becomes (540, 320): both axes
// double, then y is flipped to start at the bottom. A reference size of 0 means no scaling.
Vec2 ScriptedInput::ToScreen(const Vec2& p) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float sx = refWidth_ > 0 ? w / refWidth_ : 1.0f;
    const float sy = refHeight_ > 0 ? h / refHeight_ : 1.0f;
    return {p.x * sx, h - p.y * sy};
}

void ScriptedInput::RunPress(const Action& a) const {
    const std::string where =
        a.line > 0 ? source_ + ":" + std::to_string(a.line) : std::string("scripted input");
    GameObject* g = GameObject::Find(a.target);
    if (!g) {
        spdlog::error("{}: press: no active object \"{}\"", where, a.target);
        return;
    }
    // The first pressable component decides the outcome; later ones are not tried, even when it
    // refuses the press.
    for (const auto& c : g->components()) {
        auto* control = dynamic_cast<IScriptPressable*>(c.get());
        if (!control) continue;
        if (!control->ScriptPress()) {
            spdlog::error("{}: press: {} \"{}\" is not interactable", where,
                          control->ScriptPressKind(), a.target);
        }
        return;
    }
    spdlog::error("{}: press: \"{}\" has no Button or Toggle", where, a.target);
}

// Actions run in the order they were added, not by time, so the list needs no sorting. Those due
// in the same frame all start in that call.
void ScriptedInput::Update(double now, InputSystem& input) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const Action& a = actions_[i];
        Progress& p = progress_[i];
        if (p.state == 2 || now < a.at) continue;
        // Each action has its own finger, so overlapping actions act as several fingers at once.
        // The third action uses 1000002.
        const int finger = kFirstFinger + static_cast<int>(i);
        // A press goes straight to the control and creates no touch.
        if (a.kind == Kind::Press) {
            RunPress(a);
            p.state = 2;
            continue;
        }
        if (a.kind == Kind::Back) {
            input.BackKey();
            p.state = 2;
            continue;
        }
        if (a.kind == Kind::Offline) {
            Reachability::SetOverride(a.target == "on"
                                          ? Reachability::NotReachable
                                          : Reachability::ReachableViaLocalAreaNetwork);
            spdlog::info("script: the device is now {}",
                         a.target == "on" ? "offline" : "online (local network)");
            p.state = 2;
            continue;
        }
        if (p.state == 0) {
            // The down goes to the start point even when the frame comes late, so a swipe always
            // covers its full path.
            p.last = ToScreen(a.from);
            input.PointerDown(finger, p.last);
            p.state = 1;
            continue;  // up at the earliest on the next frame: a tap is a down and an up
        }
        // A swipe from y 800 to 500 at 2.0 lasting 0.15 has t = 1/3 at 2.05, so y is 700. A late
        // frame clamps to 1. A tap has no duration, so it takes 1 and avoids dividing by zero.
        const double t = a.duration > 0.0 ? std::clamp((now - a.at) / a.duration, 0.0, 1.0) : 1.0;
        // Exact ends: a resting finger must not drift by rounding (it would read as moving).
        const Vec2 at = a.from == a.to ? a.from
                        : t >= 1.0     ? a.to
                                       : glm::mix(a.from, a.to, static_cast<float>(t));
        const Vec2 pos = ToScreen(at);
        // Compared in screen pixels, so a resting finger sends no moves unless the screen size
        // changes.
        if (pos != p.last) {
            input.PointerMove(finger, pos);
            p.last = pos;
        }
        // The up follows any final move and carries the end position, so the touch finishes
        // exactly at its target.
        if (now >= a.at + a.duration) {
            input.PointerUp(finger, pos);
            p.state = 2;
        }
    }
}

}  // namespace zelvo::engine
