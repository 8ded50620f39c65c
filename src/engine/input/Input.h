#pragma once
// The game's view of the touch controls, over the current engine's input module:
//   "Mouse X", "Mouse Y": the steering finger's movement this frame in screen pixels times
//       the swipe scale (engine option "swipe_scale", default 0.12: a brisk swipe reads 3-5
//       a frame at 60 fps, a slow drag below 1); Y is positive when the finger moves up;
//   "Fire1": 1 while a finger is held on the play area, else 0.
// A finger that went down on a raycast target of the UI (a button, a panel) is not on the play
// area and moves none of them. Unknown axis names read 0 and are reported once each.
#include <string_view>

#include "engine/input/Touch.h"

namespace zelvo::engine {

class Input {
public:
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch when out of range

    // Button 0 is the primary finger (the mouse's left button on the desktop); 1 and 2 are the
    // mouse's right and middle buttons.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();  // screen pixels, lower-left origin
    // The back key (Escape, the phone's back button) went down this frame.
    static bool GetBackDown();
};

}  // namespace zelvo::engine
