#pragma once
// A joystick face: keeps its handle centred at start and moves it where it is told.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class RectTransform;
}

namespace zelvo::game {

class JSInputHandler : public engine::Component {
public:
    engine::Ref<engine::RectTransform> handle;

    void Start() override;
    // Anchored position of the handle, canvas units.
    void UpdateHandleTransform(float x, float y);
};

}  // namespace zelvo::game
