#pragma once
// Implemented by components that want to know when the pointer moved past the drag threshold after
// going down on the object.
#include "engine/ui/PointerEventData.h"

namespace zelvo::engine {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

}  // namespace zelvo::engine
