#pragma once
// One finger's (or the mouse's) pointer state as the event system hands it to the pointer
// handlers. Positions are screen pixels with the origin at the lower left, y up.
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};           // now
    Vec2 delta{0.0f};              // movement since the last event of this pointer
    Vec2 pressPosition{0.0f};      // where it went down
    Ref<GameObject> pointerEnter;  // the topmost raycast target under the pointer
    Ref<GameObject> pointerPress;  // the object that took the press (down/up/click)
    Ref<GameObject> pointerDrag;   // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

}  // namespace zelvo::engine
