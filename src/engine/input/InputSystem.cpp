#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/OptionKeys.h"
#include "engine/display/Screen.h"
#include "engine/display/Window.h"
#include "engine/input/ScriptedInput.h"

namespace zelvo::engine {

namespace {
// The variable exists for its initializer, which registers the factory during static
// initialization.
const bool kRegistered = ModuleRegistry::Register(
    100, "input",
    [](Engine& e) -> std::unique_ptr<EngineModule> { return std::make_unique<InputSystem>(e); });

// A canceled touch counts as over too, so it neither holds a button nor survives the next poll.
bool Ended(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

// Window coordinates (top-left origin, in window points) to screen pixels (lower-left).
Vec2 FromWindow(Uint32 windowId, int x, int y) {
    // An unknown window id leaves the screen size in place, which makes both scales 1. With a
    // 400x300 window on an 800x600 screen, a click at (100, 50) becomes (200, 500).
    int w = Screen::width(), h = Screen::height();
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
    const float sx = w > 0 ? static_cast<float>(Screen::width()) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(Screen::height()) / h : 1.0f;
    return {x * sx, Screen::height() - y * sy};
}

// The result lies between 1 and 100000. Touch device 2 with finger 5 gives 67, so id 68.
int FingerId(SDL_TouchID touch, SDL_FingerID finger) {
    // Small positive ids, clear of the mouse's 0 and the script's range.
    const auto mixed = static_cast<std::uint64_t>(touch) * 31u + static_cast<std::uint64_t>(finger);
    return 1 + static_cast<int>(mixed % 100000u);
}
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    const std::string scale = engine.config().Option(option::kSwipeScale);
    if (!scale.empty()) {
        // The whole text must be a number: "0.2x" stops at the x and is rejected. Writing the test
        // as !(v > 0) also rejects NaN, which v <= 0 would let through.
        char* end = nullptr;
        const float v = std::strtof(scale.c_str(), &end);
        if (end == scale.c_str() || *end != '\0' || !(v > 0.0f)) {
            spdlog::error("engine option swipe_scale=\"{}\" is not a positive number; using {}",
                          scale, kDefaultSwipeScale);
        } else {
            swipeScale_ = v;
        }
    }
    // The program's --script FILE. A script that does not load ends the run like any other
    // bad argument (exit code 2), before a frame runs.
    if (const std::string path = engine.config().Option(option::kScript); !path.empty()) {
        auto script = std::make_unique<ScriptedInput>();
        if (const std::string error = script->LoadFile(path); !error.empty()) {
            // One line on standard error, as for every other bad argument.
            std::fprintf(stderr, "zelvo-ball: --script: %s\n", error.c_str());
            std::exit(2);
        }
        SetScript(std::move(script));
    }
}

// The listener's lambda captures this, so it must not outlive the module. Id 0 means none was
// added.
InputSystem::~InputSystem() {
    if (windowListener_ != 0) Window::RemoveEventListener(windowListener_);
}

void InputSystem::PointerDown(int fingerId, const Vec2& position) {
    pending_.push_back({RawEvent::Kind::Down, fingerId, position});
}
void InputSystem::PointerMove(int fingerId, const Vec2& position) {
    pending_.push_back({RawEvent::Kind::Move, fingerId, position});
}
void InputSystem::PointerUp(int fingerId, const Vec2& position) {
    pending_.push_back({RawEvent::Kind::Up, fingerId, position});
}

// Pointer events are queued here, not applied, so touches_ stays unchanged until the poll.
void InputSystem::FeedSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Key repeats are dropped so that holding the key counts as one back press.
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                BackKey();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events; taking both would add a second touch under
            // the mouse's finger id.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry these
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 p = FromWindow(e.button.windowID, e.button.x, e.button.y);
            mousePosition_ = p;
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down)
                    PointerDown(kMouseFinger, p);
                else
                    PointerUp(kMouseFinger, p);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                sdlButtons_[1] = down;
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                sdlButtons_[2] = down;
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vec2 p = FromWindow(e.motion.windowID, e.motion.x, e.motion.y);
            mousePosition_ = p;
            // The cursor position follows every real mouse motion, but the mouse acts as a finger
            // only while its left button is held.
            if (e.motion.state & SDL_BUTTON_LMASK) PointerMove(kMouseFinger, p);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL finger coordinates run from 0 to 1 with y downward, hence the flip: y 0.25 on a
            // 1000 pixel high screen is 750.
            const Vec2 p(e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height());
            const int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                PointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                PointerMove(id, p);
            else
                PointerUp(id, p);
            break;
        }
        default:
            break;
    }
}

// The pointer leads into touches_, so adding or erasing touches can invalidate it.
Touch* InputSystem::Find(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

// The mark lasts until the touch is removed; the finger's next touch starts unclaimed. An id that
// is not down is ignored.
void InputSystem::ClaimTouch(int fingerId) {
    if (Touch* t = Find(fingerId)) t->onUi = true;
}

void InputSystem::SetScript(std::unique_ptr<ScriptedInput> script) {
    script_ = std::move(script);
    // A negative start tells the next poll to take its own time as the script's zero.
    scriptStart_ = -1.0;
}

void InputSystem::OnInputPoll() {
    if (windowListener_ == 0 && !engine_.config().headless)
        windowListener_ = Window::AddEventListener([this](const SDL_Event& e) { FeedSdlEvent(e); });

    const TimeState& time = engine_.time();
    fire1Was_ = Fire1Held();
    for (int b = 0; b < 3; ++b) mouseWasHeld_[b] = mouseHeld_[b];

    std::erase_if(touches_, Ended);
    // The poll's lists are members cleared each frame: a held finger costs no heap memory.
    std::vector<std::pair<int, Vec2>>& previous = previous_;
    previous.clear();
    for (const Touch& t : touches_) previous.emplace_back(t.fingerId, t.position);

    if (script_) {
        if (scriptStart_ < 0.0) scriptStart_ = time.unscaledTime;
        script_->Update(time.unscaledTime - scriptStart_, *this);
    }
    backDown_ = backPending_;
    backPending_ = false;

    // Apply the frame's raw events in order. A finger that goes down and up within one frame
    // keeps its up (and anything after it) for the next frame, so Began is always seen.
    std::vector<RawEvent>& deferred = deferred_;
    deferred.clear();
    FingerSet& deferredIds = deferredIds_;
    FingerSet& created = created_;
    FingerSet& ended = ended_;
    deferredIds.clear();
    created.clear();
    ended.clear();
    for (const RawEvent& e : pending_) {
        if (deferredIds.count(e.fingerId)) {
            deferred.push_back(e);
            continue;
        }
        Touch* t = Find(e.fingerId);
        switch (e.kind) {
            case RawEvent::Kind::Down:
                if (t && ended.count(e.fingerId)) {
                    deferredIds.insert(e.fingerId);
                    deferred.push_back(e);
                } else if (t) {
                    t->position = e.position;
                } else {
                    Touch n;
                    n.fingerId = e.fingerId;
                    n.position = n.startPosition = e.position;
                    n.phase = TouchPhase::Began;
                    touches_.push_back(n);
                    created.insert(e.fingerId);
                }
                break;
            case RawEvent::Kind::Move:
                if (t && ended.count(e.fingerId)) {
                    deferredIds.insert(e.fingerId);
                    deferred.push_back(e);
                } else if (t) {
                    t->position = e.position;
                }
                break;
            case RawEvent::Kind::Up:
                if (!t) break;
                if (created.count(e.fingerId)) {
                    deferredIds.insert(e.fingerId);
                    deferred.push_back(e);
                } else {
                    t->position = e.position;
                    t->phase = TouchPhase::Ended;
                    ended.insert(e.fingerId);
                }
                break;
        }
    }
    pending_.swap(deferred);

    for (Touch& t : touches_) {
        t.deltaTime = time.unscaledDeltaTime;
        if (created.count(t.fingerId)) {
            t.deltaPosition = Vec2(0.0f);
            continue;
        }
        const auto prev = std::find_if(previous.begin(), previous.end(),
                                       [&](const auto& p) { return p.first == t.fingerId; });
        t.deltaPosition = prev == previous.end() ? Vec2(0.0f) : t.position - prev->second;
        if (!ended.count(t.fingerId))
            t.phase = t.deltaPosition != Vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }

    mouseHeld_[0] =
        std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return !Ended(t); });
    mouseHeld_[1] = sdlButtons_[1];
    mouseHeld_[2] = sdlButtons_[2];
    if (!touches_.empty()) mousePosition_ = touches_.front().position;
}

// Picks the oldest unclaimed touch. One that has just ended still counts, so the last stretch of a
// quick swipe is not lost to the axes.
const Touch* InputSystem::SteeringTouch() const {
    for (const Touch& t : touches_) {
        if (!t.onUi) return &t;
    }
    return nullptr;
}

bool InputSystem::Fire1Held() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return !t.onUi && !Ended(t); });
}

bool InputSystem::KnownAxis(std::string_view name) {
    if (name == "Mouse X" || name == "Mouse Y" || name == "Fire1") return true;
    // The insert succeeds only the first time a name is seen, so a query repeated every frame logs
    // one error.
    if (reportedAxes_.insert(std::string(name)).second)
        spdlog::error(
            "Input: no axis or button named \"{}\" (known: \"Mouse X\", \"Mouse Y\", "
            "\"Fire1\"); it reads 0",
            name);
    return false;
}

float InputSystem::GetAxis(std::string_view name) {
    if (!KnownAxis(name)) return 0.0f;
    if (name == "Fire1") return Fire1Held() ? 1.0f : 0.0f;
    const Touch* t = SteeringTouch();
    if (!t) return 0.0f;
    // The delta is scaled but not divided by the frame time: 50 pixels at the default 0.12 read as
    // 6.
    return (name == "Mouse X" ? t->deltaPosition.x : t->deltaPosition.y) * swipeScale_;
}

bool InputSystem::GetButton(std::string_view name) {
    return KnownAxis(name) && name == "Fire1" && Fire1Held();
}

// Fire1 merges all unclaimed fingers, so a second finger landing while the first is down gives no
// new press.
bool InputSystem::GetButtonDown(std::string_view name) {
    return KnownAxis(name) && name == "Fire1" && Fire1Held() && !fire1Was_;
}

bool InputSystem::GetButtonUp(std::string_view name) {
    return KnownAxis(name) && name == "Fire1" && !Fire1Held() && fire1Was_;
}

// An index outside 0 to 2 reads as not held, which keeps the array access in bounds.
bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && mouseHeld_[button];
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && mouseHeld_[button] && !mouseWasHeld_[button];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && !mouseHeld_[button] && mouseWasHeld_[button];
}

}  // namespace zelvo::engine
