#pragma once
// The tweening library's entry points. Each call starts a tween now (its start value is read
// when it begins, after its delay) and returns a handle for the fluent settings:
//   Tween::LocalMoveY(t, 2.0f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
// Targets are held weakly: a tween whose target is destroyed ends silently.
#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace zelvo::engine {

class Transform;
class Object;
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

class Tween {
public:
    // Transforms (world or local position, one axis or all three).
    static TweenHandle Move(Transform* t, const Vec3& to, float duration);
    static TweenHandle MoveX(Transform* t, float to, float duration);
    static TweenHandle MoveY(Transform* t, float to, float duration);
    static TweenHandle MoveZ(Transform* t, float to, float duration);
    static TweenHandle LocalMove(Transform* t, const Vec3& to, float duration);
    static TweenHandle LocalMoveX(Transform* t, float to, float duration);
    static TweenHandle LocalMoveY(Transform* t, float to, float duration);
    static TweenHandle LocalMoveZ(Transform* t, float to, float duration);
    // Rotation to Euler angles (degrees): the shortest way, or numerically (beyond 360).
    static TweenHandle Rotate(Transform* t, const Vec3& euler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle Rotate(Transform* t, const Quat& to, float duration);
    static TweenHandle LocalRotate(Transform* t, const Vec3& euler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform* t, const Quat& to, float duration);
    // Local scale, uniform or per axis.
    static TweenHandle Scale(Transform* t, float to, float duration);
    static TweenHandle Scale(Transform* t, const Vec3& to, float duration);
    static TweenHandle ScaleX(Transform* t, float to, float duration);
    static TweenHandle ScaleY(Transform* t, float to, float duration);
    static TweenHandle ScaleZ(Transform* t, float to, float duration);

    // UI: anchored position, colour and alpha of an image, raw image or text (or a canvas
    // group's alpha), and an image's fill amount.
    static TweenHandle AnchorPos(RectTransform* rt, const Vec2& to, float duration);
    static TweenHandle AnchorPosX(RectTransform* rt, float to, float duration);
    static TweenHandle AnchorPosY(RectTransform* rt, float to, float duration);
    static TweenHandle ColorTo(Graphic* g, const Color& to, float duration);
    static TweenHandle Fade(Graphic* g, float alpha, float duration);
    static TweenHandle Fade(CanvasGroup* group, float alpha, float duration);
    static TweenHandle FillAmount(Image* image, float to, float duration);

    // Any value through a getter and a setter (camera field of view, slider value, material
    // colour). Link it to an object with SetTarget so it ends with that object.
    static TweenHandle Float(std::function<float()> getter, std::function<void(float)> setter,
                             float to, float duration);
    // From a given start value, calling `onValue` with each new value.
    static TweenHandle Float(float from, float to, float duration,
                             std::function<void(float)> onValue);
    static TweenHandle Vector2(std::function<Vec2()> getter,
                               std::function<void(const Vec2&)> setter, const Vec2& to,
                               float duration);
    static TweenHandle Vector3(std::function<Vec3()> getter,
                               std::function<void(const Vec3&)> setter, const Vec3& to,
                               float duration);
    static TweenHandle ColorTo(std::function<Color()> getter,
                               std::function<void(const Color&)> setter, const Color& to,
                               float duration);
    // Runs `fn` after `seconds` (game time unless SetUpdate(true)).
    static TweenHandle Delay(float seconds, std::function<void()> fn);

    // Ends every tween of `target` (a transform, a widget, a value tween's linked object, or
    // a game object for the tweens of its components). Returns how many ended.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
};

}  // namespace zelvo::engine
