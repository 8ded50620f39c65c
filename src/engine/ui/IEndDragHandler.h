#pragma once
// Implemented by components that want to know when the dragging pointer is released.
#include "engine/ui/PointerEventData.h"

namespace zelvo::engine {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace zelvo::engine
