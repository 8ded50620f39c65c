#pragma once
// Fades, and switches off input for, a whole UI subtree: alpha multiplies every graphic below,
// interactable false dims and disables the selectables below, blocksRaycasts false lets
// pointers pass through the subtree.
#include "engine/core/Component.h"

namespace zelvo::engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
};

}  // namespace zelvo::engine
