#pragma once
// Implemented by components that want to know when each movement of a dragging pointer.
#include "engine/ui/PointerEventData.h"

namespace zelvo::engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace zelvo::engine
