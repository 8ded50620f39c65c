#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent
// rectangle), pivot (fraction of its own), anchored position (the pivot's offset from the
// anchor reference point) and size delta (size beyond the anchors' span). Units are canvas
// units (reference pixels of the 1080x1920 canvas).
//
// The object's Transform carries the result: its local position is kept equal to the anchor
// reference point plus the anchored position, so world positions of UI objects are screen
// pixels (lower-left origin, y up) under an overlay canvas. Moving the Transform directly
// (SetPosition, move tweens) is picked up as a new anchored position; read it through
// GetAnchoredPosition() for that reason.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace zelvo::engine {

class GameObject;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    void Awake() override;

    // Own rectangle in own local space (the pivot at the origin).
    UiRect rect() const;
    Vec2 GetAnchoredPosition();
    void SetAnchoredPosition(const Vec2& position);
    void SetSizeDelta(const Vec2& size);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& value);
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors span.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 corners[4]) const;
    // Screen point (pixels, lower-left origin) to own local space; false when the object's
    // transform cannot be inverted (scale 0).
    bool ScreenToLocal(const Vec2& screen, Vec2& local) const;
    bool ContainsScreenPoint(const Vec2& screen) const;

    // The layout pass: adopt a move made through the Transform, then write the position.
    void SyncFromTransform();
    void ApplyToTransform();
    // The same given the parent's rectangle (the layout walks trees top down).
    UiRect RectIn(const UiRect& parent) const;
    void SyncFromTransform(const UiRect& parent);
    void ApplyToTransform(const UiRect& parent);

    // The rectangle of any UI object in its local space: a root canvas' screen area, a
    // RectTransform's rect, or an empty rectangle at the origin for other objects.
    static UiRect LocalRectOf(const GameObject* object);

private:
    Vec2 AnchorReference(const UiRect& parent) const;
    UiRect ParentRect() const;
    Vec2 written_{0.0f};
    bool applied_ = false;
};

}  // namespace zelvo::engine
