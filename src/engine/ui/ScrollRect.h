#pragma once
// A scrolling list (the ball shop): dragging moves `content` inside `viewport` (its own
// rectangle when empty), with elastic or clamped edges and inertia after release. A drag that
// starts on a button of the list scrolls and cancels that button's tap. Put a RectMask2D on
// the viewport to clip the list.
#include "engine/core/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectTransform.h"

namespace zelvo::engine {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

    // 1 shows the top of the content, 0 the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Moves the content, along the axes it scrolls on, so that `target` (a rectangle inside
    // it) sits in the middle of the view, or as near as the content's edges allow.
    void ScrollIntoView(const RectTransform& target);
    Vec2 velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }

private:
    RectTransform* View() const;
    UiRect ViewBounds() const;
    UiRect ContentBounds() const;  // in the viewport's local space
    UiRect BoundsInView(const RectTransform& rect) const;
    Vec2 CalculateOffset(const Vec2& delta) const;
    bool PointerLocal(const Vec2& screen, Vec2& local) const;
    void SetContentPosition(Vec2 position);

    bool dragging_ = false;
    Vec2 pointerStart_{0.0f};
    Vec2 contentStart_{0.0f};
    Vec2 velocity_{0.0f};
    Vec2 previousPosition_{0.0f};
    Vec2 springVelocity_{0.0f};
};

}  // namespace zelvo::engine
