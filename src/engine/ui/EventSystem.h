#pragma once
// Routes each finger to the UI: the topmost raycast-target graphic under it at the press
// decides which objects get pointer down, up, click and drag (the nearest object at or above
// the hit that has an enabled handler of that kind). A finger that goes down on a raycast
// target is claimed in the input module, so it does not steer (unless it lies on a TouchPad).
// A drag that begins on another object than the one pressed (a list under a button) ends the
// press without a click.
#include <map>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"

namespace zelvo::engine {

class InputSystem;
class UiModule;

class EventSystem {
public:
    explicit EventSystem(UiModule& ui) : ui_(ui) {}

    // Screen pixels a finger must move from its press before a drag starts.
    float dragThreshold = 10.0f;

    // Handles the touches of this frame (called by the UI module after the input poll).
    void Process(InputSystem& input);
    // The pointer data of a finger that is down, or null.
    const PointerEventData* Pointer(int fingerId) const;
    bool IsPointerOverUi(const Vec2& screen) const;

private:
    void Press(PointerEventData& p, GameObject* hit);
    void Move(PointerEventData& p);
    void Release(PointerEventData& p, GameObject* hit);

    UiModule& ui_;
    std::map<int, PointerEventData> pointers_;
    std::vector<Touch> touchCopy_;  // kept storage of Process
};

}  // namespace zelvo::engine
