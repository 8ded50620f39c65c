#pragma once
// A tappable control: a tap (down and up on it, no drag elsewhere) runs `onClick` (its scene
// calls, then its run-time listeners) while the button is interactable, active and enabled.
#include "engine/core/ActionList.h"
#include "engine/input/IScriptPressable.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace zelvo::engine {

class Button : public Selectable, public IPointerClickHandler, public IScriptPressable {
public:
    ActionList onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
    // What a tap does: fires the click handlers when the button can be operated; returns
    // whether it fired. (onClick.Invoke() fires them unconditionally.)
    bool Press();
    bool ScriptPress() override { return Press(); }
    const char* ScriptPressKind() const override { return "button"; }
};

}  // namespace zelvo::engine
