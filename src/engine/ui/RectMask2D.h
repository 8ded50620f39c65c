#pragma once
// Clips everything below its object to its rectangle, for drawing and for pointer hits
// (the scroll view's viewport).
#include "engine/core/Component.h"

namespace zelvo::engine {

class RectMask2D : public Component {};

}  // namespace zelvo::engine
