#pragma once
// Implemented by components that want to know when the pointer that went down on the object is
// released, wherever it is.
#include "engine/ui/PointerEventData.h"

namespace zelvo::engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace zelvo::engine
