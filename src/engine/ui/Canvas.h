#pragma once
// A screen-overlay canvas: the root of a UI tree drawn over the 3D view. Its area is the
// screen measured in canvas units, scaled from the reference resolution so that a layout made
// for 1080x1920 fits any screen (matchWidthOrHeight 0 keeps the width, 1 the height, between
// blends them in log space). Root canvases draw in sortingOrder (low first), then in the order
// they became active. A canvas under another canvas is an ordinary part of that tree.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace zelvo::engine {

// How the reference resolution meets the screen: blended by matchWidthOrHeight, or Expand:
// the whole reference area fits (the smaller of the two scales), so a portrait layout keeps
// its places in a landscape or square window instead of crowding into fewer units.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas area in its local space, centred on the object's origin.
    UiRect LocalRect() const;
    bool isRootCanvas() const;
    // Places the object over the screen (centre, identity rotation, scale = scaleFactor).
    void UpdateRootTransform();
};

}  // namespace zelvo::engine
