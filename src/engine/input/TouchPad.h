#pragma once
// Marks a UI area as part of the play area: a finger that goes down on it (or on anything
// below it) still steers, while the widgets there get their pointer events as usual. For a
// full-screen swipe catcher that must not block the touch axes; buttons drawn over it still
// take their fingers away from steering.
#include "engine/core/Component.h"

namespace zelvo::engine {

class TouchPad : public Component {};

}  // namespace zelvo::engine
