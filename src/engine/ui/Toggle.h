#pragma once
// An on/off switch (the settings switches): a tap flips isOn, the check graphic shows only
// while on, and every change notifies onValueChanged with the new state.
#include "engine/input/IScriptPressable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace zelvo::engine {

class Toggle : public Selectable, public IPointerClickHandler, public IScriptPressable {
public:
    bool on = true;  // scene field "isOn"; use isOn() / SetIsOn()
    Ref<Graphic> graphic;
    BoolEvent onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { on = value; }

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnLayout(std::uint64_t stamp) override;
    // Flips the switch when it can be operated.
    bool ScriptPress() override;
    const char* ScriptPressKind() const override { return "toggle"; }
};

}  // namespace zelvo::engine
