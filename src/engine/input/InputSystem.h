#pragma once
// The touch-controls module (order 100, "input"). At the start of every frame it turns the
// raw pointer input of the frame (SDL mouse and finger events from the window, the scripted
// input, or calls from tests) into the touch list with phases, the mouse buttons and the
// virtual axes that Input reads. The UI module, polled right after, marks the touches that
// went down on its widgets (ClaimTouch) so that they do not steer.
//
// Every touch shows Began in one frame and Ended in a later one, even when the finger went
// down and up between two frames; an Ended touch is gone the frame after.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace zelvo::engine {

class Engine;
class ScriptedInput;

class InputSystem : public EngineModule {
public:
    static constexpr int kMouseFinger = 0;  // the desktop mouse's finger id
    static constexpr float kDefaultSwipeScale = 0.12f;

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    void OnInputPoll() override;

    // Raw input, applied at the next poll. Screen pixels, lower-left origin.
    void PointerDown(int fingerId, const Vec2& position);
    void PointerMove(int fingerId, const Vec2& position);
    void PointerUp(int fingerId, const Vec2& position);
    // The device's back key (Escape on the desktop, the phone's back button), applied at the
    // next poll: GetBackDown() answers true for that one frame.
    void BackKey() { backPending_ = true; }
    // Mouse, finger and back-key events of the window; other events are ignored.
    void FeedSdlEvent(const SDL_Event& event);

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;
    void ClaimTouch(int fingerId);

    float GetAxis(std::string_view name);
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    bool GetBackDown() const { return backDown_; }

    float swipeScale() const { return swipeScale_; }
    void SetSwipeScale(float scale) { swipeScale_ = scale; }

    // The scripted input source; its clock starts at the next poll. Null removes it.
    void SetScript(std::unique_ptr<ScriptedInput> script);
    ScriptedInput* script() const { return script_.get(); }

private:
    struct RawEvent {
        enum class Kind { Down, Move, Up } kind;
        int fingerId;
        Vec2 position;
    };
    const Touch* SteeringTouch() const;
    bool Fire1Held() const;
    bool KnownAxis(std::string_view name);
    Touch* Find(int fingerId);

    // The few fingers of one poll, in a kept vector (a std::set allocates a node per insert).
    struct FingerSet {
        std::vector<int> ids;
        void clear() { ids.clear(); }
        void insert(int id) {
            if (!count(id)) ids.push_back(id);
        }
        bool count(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    };

    Engine& engine_;
    std::vector<RawEvent> pending_;
    std::vector<RawEvent> deferred_;  // kept storage of the poll
    std::vector<std::pair<int, Vec2>> previous_;
    FingerSet deferredIds_, created_, ended_;
    std::vector<Touch> touches_;
    std::unique_ptr<ScriptedInput> script_;
    double scriptStart_ = -1.0;
    float swipeScale_ = kDefaultSwipeScale;
    Vec2 mousePosition_{0.0f};
    bool mouseHeld_[3] = {false, false, false};  // right and middle from SDL; 0 derived
    bool mouseWasHeld_[3] = {false, false, false};
    bool sdlButtons_[3] = {false, false, false};
    bool fire1_ = false, fire1Was_ = false;
    bool backPending_ = false, backDown_ = false;
    std::set<std::string, std::less<>> reportedAxes_;
    int windowListener_ = 0;
};

}  // namespace zelvo::engine
