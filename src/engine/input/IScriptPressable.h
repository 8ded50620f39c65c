#pragma once
// A control an input script can press ("TIME press /Path/To/Control"): the UI's buttons and
// toggles implement it, so the input layer needs nothing of the UI.
namespace zelvo::engine {

class IScriptPressable {
public:
    virtual ~IScriptPressable() = default;
    // Presses the control as a tap would; false when it cannot be operated now.
    virtual bool ScriptPress() = 0;
    // The control's kind in messages ("button", "toggle").
    virtual const char* ScriptPressKind() const = 0;
};

}  // namespace zelvo::engine
