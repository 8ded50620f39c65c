/*
 * Works out a UI object's rectangle from its parent's and keeps the Transform's local position in
 * step with it. Rectangles are resolved up the parent chain until a root canvas, or an object with
 * neither canvas nor rectangle, ends it. Changes to size, anchors or pivot first adopt any move
 * made through the Transform, then set the field and write the position back; without that order
 * the move would be lost.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace zelvo::engine {

ZELVO_COMPONENT(RectTransform, Component) {
    ZELVO_FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

namespace {
const Canvas* RootCanvasOn(const GameObject* object) {
    const Canvas* c = object->GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

UiRect RectTransform::LocalRectOf(const GameObject* object) {
    if (!object) return {};
    if (const Canvas* c = RootCanvasOn(object)) return c->LocalRect();
    if (const auto* rt = object->GetComponent<RectTransform>()) return rt->rect();
    return {};
}

UiRect RectTransform::ParentRect() const { return LocalRectOf(gameObject()->parentObject()); }

UiRect RectTransform::rect() const {
    if (const Canvas* c = RootCanvasOn(gameObject())) return c->LocalRect();
    return RectIn(ParentRect());
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    // Anchors 0 and 1 with a size delta of -20 in a 300 wide parent give 280. With equal anchors
    // the size delta is the whole size.
    const Vec2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
    const Vec2 lo = -pivot * size;
    return {lo.x, lo.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    // The reference lies within the anchor span at the pivot's fraction. Anchors 0.25 and 0.75
    // with pivot 0 give 0.25, which is x = -75 in a parent from -150 to 150.
    const Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parent.min() + parent.size() * anchor;
}

void RectTransform::Awake() { ApplyToTransform(); }

void RectTransform::SyncFromTransform() {
    if (applied_ && !RootCanvasOn(gameObject())) SyncFromTransform(ParentRect());
}

void RectTransform::ApplyToTransform() {
    if (!RootCanvasOn(gameObject())) ApplyToTransform(ParentRect());
}

void RectTransform::SyncFromTransform(const UiRect& parent) {
    // Before the first apply written_ holds nothing useful, and syncing could overwrite the
    // configured anchoredPosition.
    if (!applied_) return;
    const Vec3 local = transform()->localPosition();
    // Compares with the value last written, not a newly computed one, so a resized parent is not
    // mistaken for a move.
    if (local.x != written_.x || local.y != written_.y)
        anchoredPosition = Vec2(local.x, local.y) - AnchorReference(parent);
}

void RectTransform::ApplyToTransform(const UiRect& parent) {
    const Vec2 p = AnchorReference(parent) + anchoredPosition;
    Transform* t = transform();
    const Vec3 now = t->localPosition();
    if (now.x != p.x || now.y != p.y) t->SetLocalPosition(Vec3(p, now.z));
    written_ = p;
    applied_ = true;
}

Vec2 RectTransform::GetAnchoredPosition() {
    SyncFromTransform();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
    // No sync is needed first, as the new position replaces whatever a sync would have adopted.
    anchoredPosition = position;
    ApplyToTransform();
}

void RectTransform::SetSizeDelta(const Vec2& size) {
    SyncFromTransform();
    sizeDelta = size;
    ApplyToTransform();
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    SyncFromTransform();
    anchorMin = min;
    anchorMax = max;
    ApplyToTransform();
}

void RectTransform::SetPivot(const Vec2& value) {
    SyncFromTransform();
    pivot = value;
    ApplyToTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const int a = axis == 0 ? 0 : 1;
    const UiRect parent = ParentRect();
    // Size is span plus delta, so a size of 200 over a span of 300 needs a delta of -100.
    const float span = (anchorMax[a] - anchorMin[a]) * parent.size()[a];
    Vec2 delta = sizeDelta;
    delta[a] = size - span;
    SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    const UiRect r = rect();
    const glm::mat4 m = transform()->localToWorldMatrix();
    const Vec2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = Vec3(m * Vec4(local[i], 0.0f, 1.0f));
}

bool RectTransform::ScreenToLocal(const Vec2& screen, Vec2& local) const {
    const glm::mat4 m = transform()->localToWorldMatrix();
    // Only the x-y part matters: the canvas lies in the z = const plane.
    const glm::mat2 m2{Vec2(m[0]), Vec2(m[1])};
    const float det = glm::determinant(m2);
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(m2) * (screen - Vec2(m[3]));
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vec2& screen) const {
    Vec2 local;
    // `local` is set only on success, so the rectangle test has to come second.
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace zelvo::engine
