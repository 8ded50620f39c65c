/*
 * Turns drags into moves of the content's anchored position and lets the content coast or settle
 * once the finger lifts. OnBeginDrag stores the starting points, OnDrag places the content
 * relative to them, and LateUpdate measures velocity during a drag and spends it afterwards.
 * Dragging, settling and ScrollIntoView share CalculateOffset, which gives the correction that
 * brings the content back to its limits. Rectangles are compared in the viewport's local space.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace zelvo::engine {

namespace {
// The bool exists only so that its initializer registers the names during static initialization;
// the numbers must match the enumerators' order.
const bool kEnumNames = [] {
    EnumNames::Register(typeid(ScrollRect::MovementType),
                        {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    return true;
}();

// How far an edge follows the finger past its limit: less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Approaches viewSize but never reaches it: with a view of 1000, a pull of 200 gives 1000 * (1
    // - 1 / 1.11), about 99, with the sign of the pull.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

ZELVO_COMPONENT(ScrollRect, Component) {
    ZELVO_FIELDS(content, viewport, horizontal, vertical, movementType, elasticity, inertia,
                 decelerationRate);
    ZELVO_OPS(SetVerticalNormalizedPosition);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

UiRect ScrollRect::ViewBounds() const {
    const RectTransform* v = View();
    return v ? v->rect() : UiRect{};
}

UiRect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    return c ? BoundsInView(*c) : UiRect{};
}

UiRect ScrollRect::BoundsInView(const RectTransform& rect) const {
    const RectTransform* v = View();
    if (!v) return {};
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& w : corners) {
        Vec2 local;
        // A view that cannot be inverted yields an empty rectangle, not a half-built one.
        if (!v->ScreenToLocal(Vec2(w), local)) return {};
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    return UiRect::FromMinMax(lo, hi);
}

// Returns the correction still needed after the content has moved by `delta`; zero on an axis that
// is within limits or does not scroll.
Vec2 ScrollRect::CalculateOffset(const Vec2& delta) const {
    Vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const UiRect view = ViewBounds();
    const UiRect bounds = ContentBounds();
    const RectTransform* c = content.Get();
    const Vec2 pivot = c ? c->pivot : Vec2(0.5f);
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float lo = bounds.min()[axis] + delta[axis], hi = bounds.max()[axis] + delta[axis];
        const float viewLo = view.min()[axis], viewHi = view.max()[axis];
        // Content smaller than the view counts as view-sized around its pivot.
        const float extra = (viewHi - viewLo) - (hi - lo);
        // With a view of 0..100, content at 30..70 and pivot 1, the range grows to -30..70; the
        // offset of 30 then rests the content against the top at 60..100.
        if (extra > 0.0f) {
            lo -= extra * pivot[axis];
            hi += extra * (1.0f - pivot[axis]);
        }
        if (hi < viewHi)
            offset[axis] = viewHi - hi;
        else if (lo > viewLo)
            offset[axis] = viewLo - lo;
    }
    return offset;
}

bool ScrollRect::PointerLocal(const Vec2& screen, Vec2& local) const {
    const RectTransform* v = View();
    return v && v->ScreenToLocal(screen, local);
}

// Axes that do not scroll keep their current value, so callers may pass a full two-axis position.
void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vec2 now = c->GetAnchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    // From the press, so the list follows the finger from where it went down.
    if (!PointerLocal(eventData.pressPosition, pointerStart_)) return;
    contentStart_ = content->GetAnchoredPosition();
    velocity_ = Vec2(0.0f);
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!PointerLocal(eventData.position, local)) return;
    // Computed from the drag's start, not from the last event, so edge corrections do not
    // accumulate over the drag.
    Vec2 position = contentStart_ + (local - pointerStart_);
    // Offsets are measured in the viewport's space, which the content shares in a normal set-up.
    const Vec2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    position += offset;
    // The offset has put the content exactly on its edge; subtracting the damped pull lets it
    // overshoot again by less than the finger moved.
    if (movementType == MovementType::Elastic) {
        const UiRect view = ViewBounds();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

// Leaves velocity_ as it is, so LateUpdate can carry the content on from it.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt below.
    if (dt <= 0.0f) return;
    const Vec2 position = c->GetAnchoredPosition();
    const Vec2 offset = CalculateOffset(Vec2(0.0f));
    if (!dragging_ && (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f))) {
        Vec2 next = position;
        for (int axis = 0; axis < 2; ++axis) {
            // Beyond an elastic edge the spring replaces inertia: coasting speed is dropped, and
            // within half a unit the content snaps to the edge so that the motion ends.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = springVelocity_[axis];
                next[axis] = math::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                              elasticity, 1e30f, dt);
                springVelocity_[axis] = speed;
                if (std::abs(next[axis] - (position[axis] + offset[axis])) < 0.5f) {
                    next[axis] = position[axis] + offset[axis];
                    springVelocity_[axis] = 0.0f;
                }
                velocity_[axis] = 0.0f;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second. Speeds below 1 unit per second
                // become zero.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                next[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        // Checked on the position about to be written, so a fast coast stops at the edge within
        // the same frame and loses its speed on that axis.
        if (movementType == MovementType::Clamped) {
            const Vec2 clampOffset = CalculateOffset(next - position);
            next += clampOffset;
            for (int axis = 0; axis < 2; ++axis)
                if (clampOffset[axis] != 0.0f) velocity_[axis] = 0.0f;
        }
        SetContentPosition(next);
    }
    if (dragging_ && inertia) {
        const Vec2 moved = (c->GetAnchoredPosition() - previousPosition_) / dt;
        // Smooths the release speed over several frames: at dt = 1/60 each frame contributes a
        // sixth, and from 0.1 s upward the newest movement counts fully. Holding the finger still
        // lets the speed fade before release.
        velocity_ = glm::mix(velocity_, moved, std::min(dt * 10.0f, 1.0f));
    }
    // Updated outside drags too, so the next drag does not measure movement from an old position.
    previousPosition_ = c->GetAnchoredPosition();
}

float ScrollRect::verticalNormalizedPosition() const {
    const UiRect view = ViewBounds();
    const UiRect bounds = ContentBounds();
    // Content that fits has no scroll range to divide by, so the answer is just 1 or 0.
    if (bounds.height <= view.height) return bounds.yMin() > view.yMin() ? 1.0f : 0.0f;
    return (view.yMin() - bounds.yMin()) / (bounds.height - view.height);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    const UiRect view = ViewBounds();
    const UiRect bounds = ContentBounds();
    // For content 300 high in a view 100 high starting at 0, value 0.25 puts the content's bottom
    // at -50, which verticalNormalizedPosition reads back as 0.25.
    const float wantedMin =
        view.yMin() - std::clamp(value, 0.0f, 1.0f) * (bounds.height - view.height);
    Vec2 p = c->GetAnchoredPosition();
    p.y += wantedMin - bounds.yMin();
    c->SetAnchoredPosition(p);
    // Otherwise leftover inertia would carry the content away from the requested place.
    velocity_ = Vec2(0.0f);
}

void ScrollRect::ScrollIntoView(const RectTransform& target) {
    if (!content) return;
    // With a view of 0..100, content at -200..100 and a target centred at 90, delta is -40; the
    // content's top would drop to 60, so the offset of 40 cancels the move.
    Vec2 delta = ViewBounds().center() - BoundsInView(target).center();
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    // No further than the content reaches: its edges stay at or beyond the view's.
    const Vec2 offset = CalculateOffset(delta);
    SetContentPosition(content->GetAnchoredPosition() + delta + offset);
    velocity_ = Vec2(0.0f);
}

}  // namespace zelvo::engine
