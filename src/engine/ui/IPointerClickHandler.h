#pragma once
// Implemented by components that want to know when the pointer goes down and up on the object
// without starting a drag elsewhere.
#include "engine/ui/PointerEventData.h"

namespace zelvo::engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace zelvo::engine
