#pragma once
// Implemented by components that want to know when a finger or the mouse goes down on the object
// (or on a child that does not take it).
#include "engine/ui/PointerEventData.h"

namespace zelvo::engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace zelvo::engine
