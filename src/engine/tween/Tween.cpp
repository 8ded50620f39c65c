/*
 * Builds a TweenRecord for each kind of tween and hands it to the running TweenSystem, which does
 * all the advancing. Transform and widget tweens go through VectorOf or RotationTo, which store
 * plain getter and setter functions; value tweens go through Custom, which stores closures; Delay
 * stores just a callback. All of them end in Start, which returns the handle. Nothing is read from
 * the target here: the system calls the getter when the tween begins. A null target or a missing
 * system gives an empty handle, so chained settings do nothing.
 */
#include "engine/tween/Tween.h"

#include <spdlog/spdlog.h>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace zelvo::engine {
namespace {

// Bits of TweenRecord::mask: bit i lets the tween write component i of the Vec4. The fourth
// component, alpha for colours, is bit 8, and 0xF covers all four.
constexpr std::uint8_t kX = 1, kY = 2, kZ = 4, kXYZ = 7;

// Logs an error for each tween asked for without a system; Kill, KillAll and IsTweening call
// Current directly and stay quiet.
TweenSystem* System() {
    TweenSystem* s = TweenSystem::Current();
    if (!s) spdlog::error("Tween: no tween module in the running engine; the tween is ignored");
    return s;
}

// A negative duration becomes 0, which ends a cycle on the first pass that advances the tween. Add
// does not advance it, so settings chained on the returned handle are in place before its first
// step.
TweenHandle Start(TweenRecord r, float duration) {
    TweenSystem* s = System();
    if (!s) return {};
    r.duration = std::max(0.0f, duration);
    return TweenHandle(s, s->Add(std::move(r)));
}

// An unchecked cast. It holds because each function below is stored in a record together with a
// target of the matching type; pairing a getter or setter with another type would be undefined
// behaviour.
Transform* T(Object* o) { return static_cast<Transform*>(o); }

// `get`, `set` and `target` must belong to the same type, and `to` must use the component layout
// of that pair. Components outside `mask` may hold anything, as they are never written: MoveX(t,
// 5, d) passes (5, 0, 0) with mask 1, and y and z keep their live values.
TweenRecord VectorOf(const Object* target, TweenRecord::GetVector get, TweenRecord::SetVector set,
                     const Vec4& to, std::uint8_t mask) {
    TweenRecord r;
    r.target = target->handle();
    r.mode = TweenRecord::Mode::Vector;
    r.getVector = get;
    r.setVector = set;
    r.to = to;
    r.mask = mask;
    return r;
}

Vec4 GetPosition(Object* o) { return Vec4(T(o)->position(), 0.0f); }
void SetPosition(Object* o, const Vec4& v) { T(o)->SetPosition(Vec3(v)); }
Vec4 GetLocalPosition(Object* o) { return Vec4(T(o)->localPosition(), 0.0f); }
void SetLocalPosition(Object* o, const Vec4& v) { T(o)->SetLocalPosition(Vec3(v)); }
Vec4 GetLocalScale(Object* o) { return Vec4(T(o)->localScale(), 0.0f); }
void SetLocalScale(Object* o, const Vec4& v) { T(o)->SetLocalScale(Vec3(v)); }
Vec4 GetEuler(Object* o) { return Vec4(T(o)->eulerAngles(), 0.0f); }
void SetEuler(Object* o, const Vec4& v) { T(o)->SetEulerAngles(Vec3(v)); }
Vec4 GetLocalEuler(Object* o) { return Vec4(T(o)->localEulerAngles(), 0.0f); }
void SetLocalEuler(Object* o, const Vec4& v) { T(o)->SetLocalEulerAngles(Vec3(v)); }
Quat GetRotation(Object* o) { return T(o)->rotation(); }
void SetRotation(Object* o, const Quat& q) { T(o)->SetRotation(q); }
Quat GetLocalRotation(Object* o) { return T(o)->localRotation(); }
void SetLocalRotation(Object* o, const Quat& q) { T(o)->SetLocalRotation(q); }

Vec4 GetAnchored(Object* o) {
    return Vec4(static_cast<RectTransform*>(o)->GetAnchoredPosition(), 0, 0);
}
void SetAnchored(Object* o, const Vec4& v) {
    static_cast<RectTransform*>(o)->SetAnchoredPosition(Vec2(v));
}
Vec4 GetColor(Object* o) { return static_cast<Graphic*>(o)->GetColor(); }
void SetColor(Object* o, const Vec4& v) { static_cast<Graphic*>(o)->SetColor(v); }
// The group's alpha sits in w so that it uses the same mask bit, 8, as the alpha of a colour; the
// fill amount below sits in x and uses kX.
Vec4 GetGroupAlpha(Object* o) { return Vec4(0, 0, 0, static_cast<CanvasGroup*>(o)->GetAlpha()); }
void SetGroupAlpha(Object* o, const Vec4& v) { static_cast<CanvasGroup*>(o)->SetAlpha(v.w); }
Vec4 GetFill(Object* o) { return Vec4(static_cast<Image*>(o)->GetFillAmount(), 0, 0, 0); }
void SetFill(Object* o, const Vec4& v) { static_cast<Image*>(o)->SetFillAmount(v.x); }

TweenHandle Position(Transform* t, const Vec3& to, float d, std::uint8_t mask, bool local) {
    if (!t) return {};
    return Start(VectorOf(t, local ? GetLocalPosition : GetPosition,
                          local ? SetLocalPosition : SetPosition, Vec4(to, 0.0f), mask),
                 d);
}

TweenHandle ScaleTo(Transform* t, const Vec3& to, float d, std::uint8_t mask) {
    if (!t) return {};
    return Start(VectorOf(t, GetLocalScale, SetLocalScale, Vec4(to, 0.0f), mask), d);
}

// The target rotation is normalised once here; the start rotation is normalised when the system
// captures it. Both ends must be unit length for the slerp between them.
TweenHandle RotationTo(Transform* t, const Quat& to, float d, bool local) {
    if (!t) return {};
    TweenRecord r;
    r.target = t->handle();
    r.mode = TweenRecord::Mode::Rotation;
    r.getRotation = local ? GetLocalRotation : GetRotation;
    r.setRotation = local ? SetLocalRotation : SetRotation;
    r.qTo = glm::normalize(to);
    return Start(std::move(r), d);
}

// Fast turns the angles into one orientation, so the path taken is lost: from 10 to 350 degrees
// about one axis it turns 20 degrees back. FastBeyond360 keeps the three numbers and interpolates
// them like a position, so if the getter reports 10 the same call turns 340 degrees forward.
TweenHandle EulerTo(Transform* t, const Vec3& euler, float d, RotateMode mode, bool local) {
    if (!t) return {};
    if (mode == RotateMode::Fast) return RotationTo(t, math::Euler(euler), d, local);
    return Start(VectorOf(t, local ? GetLocalEuler : GetEuler, local ? SetLocalEuler : SetEuler,
                          Vec4(euler, 0.0f), kXYZ),
                 d);
}

// The record has no target, so nothing ends this tween when an object captured by `get` or `set`
// is destroyed, unless the caller links one with SetTarget. `get` runs once, when the tween
// begins; `set` runs with each new value.
TweenHandle Custom(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to,
                   float d) {
    TweenRecord r;
    r.mode = TweenRecord::Mode::Custom;
    r.extra().get = std::move(get);
    r.extra().set = std::move(set);
    r.to = to;
    return Start(std::move(r), d);
}

}  // namespace

TweenHandle Tween::Move(Transform* t, const Vec3& to, float d) {
    return Position(t, to, d, kXYZ, false);
}
// The zeros for the other axes are fillers that the mask keeps from being written, so MoveX, MoveY
// and MoveZ can run side by side on one transform.
TweenHandle Tween::MoveX(Transform* t, float to, float d) {
    return Position(t, Vec3(to, 0, 0), d, kX, false);
}
TweenHandle Tween::MoveY(Transform* t, float to, float d) {
    return Position(t, Vec3(0, to, 0), d, kY, false);
}
TweenHandle Tween::MoveZ(Transform* t, float to, float d) {
    return Position(t, Vec3(0, 0, to), d, kZ, false);
}
TweenHandle Tween::LocalMove(Transform* t, const Vec3& to, float d) {
    return Position(t, to, d, kXYZ, true);
}
TweenHandle Tween::LocalMoveX(Transform* t, float to, float d) {
    return Position(t, Vec3(to, 0, 0), d, kX, true);
}
TweenHandle Tween::LocalMoveY(Transform* t, float to, float d) {
    return Position(t, Vec3(0, to, 0), d, kY, true);
}
TweenHandle Tween::LocalMoveZ(Transform* t, float to, float d) {
    return Position(t, Vec3(0, 0, to), d, kZ, true);
}

TweenHandle Tween::Rotate(Transform* t, const Vec3& euler, float d, RotateMode mode) {
    return EulerTo(t, euler, d, mode, false);
}
TweenHandle Tween::Rotate(Transform* t, const Quat& to, float d) {
    return RotationTo(t, to, d, false);
}
TweenHandle Tween::LocalRotate(Transform* t, const Vec3& euler, float d, RotateMode mode) {
    return EulerTo(t, euler, d, mode, true);
}
TweenHandle Tween::LocalRotate(Transform* t, const Quat& to, float d) {
    return RotationTo(t, to, d, true);
}

TweenHandle Tween::Scale(Transform* t, float to, float d) { return ScaleTo(t, Vec3(to), d, kXYZ); }
TweenHandle Tween::Scale(Transform* t, const Vec3& to, float d) { return ScaleTo(t, to, d, kXYZ); }
TweenHandle Tween::ScaleX(Transform* t, float to, float d) {
    return ScaleTo(t, Vec3(to, 0, 0), d, kX);
}
TweenHandle Tween::ScaleY(Transform* t, float to, float d) {
    return ScaleTo(t, Vec3(0, to, 0), d, kY);
}
TweenHandle Tween::ScaleZ(Transform* t, float to, float d) {
    return ScaleTo(t, Vec3(0, 0, to), d, kZ);
}

TweenHandle Tween::AnchorPos(RectTransform* rt, const Vec2& to, float d) {
    if (!rt) return {};
    return Start(VectorOf(rt, GetAnchored, SetAnchored, Vec4(to, 0, 0), kX | kY), d);
}
TweenHandle Tween::AnchorPosX(RectTransform* rt, float to, float d) {
    if (!rt) return {};
    return Start(VectorOf(rt, GetAnchored, SetAnchored, Vec4(to, 0, 0, 0), kX), d);
}
TweenHandle Tween::AnchorPosY(RectTransform* rt, float to, float d) {
    if (!rt) return {};
    return Start(VectorOf(rt, GetAnchored, SetAnchored, Vec4(0, to, 0, 0), kY), d);
}
// The full mask writes alpha as well, without reading the current colour back. If a fade of the
// same graphic advances in the same pass, the tween created later decides the alpha.
TweenHandle Tween::ColorTo(Graphic* g, const Color& to, float d) {
    if (!g) return {};
    return Start(VectorOf(g, GetColor, SetColor, to, 0xF), d);
}
TweenHandle Tween::Fade(Graphic* g, float alpha, float d) {
    if (!g) return {};
    // Only alpha moves: a colour tween running beside it keeps the rest.
    return Start(VectorOf(g, GetColor, SetColor, Vec4(0, 0, 0, alpha), 8), d);
}
TweenHandle Tween::Fade(CanvasGroup* group, float alpha, float d) {
    if (!group) return {};
    return Start(VectorOf(group, GetGroupAlpha, SetGroupAlpha, Vec4(0, 0, 0, alpha), 8), d);
}
TweenHandle Tween::FillAmount(Image* image, float to, float d) {
    if (!image) return {};
    return Start(VectorOf(image, GetFill, SetFill, Vec4(to, 0, 0, 0), kX), d);
}

// An empty getter counts as a start value of 0 and an empty setter drops the values; the other
// getter and setter overloads below treat empty functions the same way.
TweenHandle Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                         float d) {
    return Custom([g = std::move(getter)] { return Vec4(g ? g() : 0.0f, 0, 0, 0); },
                  [s = std::move(setter)](const Vec4& v) {
                      if (s) s(v.x);
                  },
                  Vec4(to, 0, 0, 0), d);
}

// The getter returns the captured constant, so the start value is `from` however long the tween is
// delayed.
TweenHandle Tween::Float(float from, float to, float d, std::function<void(float)> onValue) {
    return Custom([from] { return Vec4(from, 0, 0, 0); },
                  [s = std::move(onValue)](const Vec4& v) {
                      if (s) s(v.x);
                  },
                  Vec4(to, 0, 0, 0), d);
}

TweenHandle Tween::Vector2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter,
                           const Vec2& to, float d) {
    return Custom([g = std::move(getter)] { return g ? Vec4(g(), 0, 0) : Vec4(0.0f); },
                  [s = std::move(setter)](const Vec4& v) {
                      if (s) s(Vec2(v));
                  },
                  Vec4(to, 0, 0), d);
}

TweenHandle Tween::Vector3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                           const Vec3& to, float d) {
    return Custom([g = std::move(getter)] { return g ? Vec4(g(), 0) : Vec4(0.0f); },
                  [s = std::move(setter)](const Vec4& v) {
                      if (s) s(Vec3(v));
                  },
                  Vec4(to, 0), d);
}

TweenHandle Tween::ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                           const Color& to, float d) {
    return Custom([g = std::move(getter)] { return g ? g() : Color(0.0f); },
                  [s = std::move(setter)](const Vec4& v) {
                      if (s) s(v);
                  },
                  to, d);
}

// The wait is the tween's duration, not its delay, and `fn` takes the onComplete slot. Chaining
// OnComplete on the handle therefore replaces `fn`, and with SetLoops(3) it runs once, after the
// third cycle. Zero seconds still waits for a pass of the system instead of calling `fn` here.
TweenHandle Tween::Delay(float seconds, std::function<void()> fn) {
    TweenRecord r;
    r.mode = TweenRecord::Mode::Callback;
    r.extra().onComplete = std::move(fn);
    return Start(std::move(r), seconds);
}

// Without a running system there is nothing to end, so the count is 0.
int Tween::Kill(const Object* target, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Kill(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->KillAll(complete) : 0;
}

bool Tween::IsTweening(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s && s->IsTweening(target);
}

}  // namespace zelvo::engine
