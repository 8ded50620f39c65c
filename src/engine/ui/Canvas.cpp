/*
 * Computes how many screen pixels one canvas unit covers and derives the canvas area and the root
 * object's placement from it. Both LocalRect and UpdateRootTransform call scaleFactor afresh, so a
 * changed screen size shows in the next call without any cached state. Registration with the UI
 * module spans Awake to OnDestroy.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/display/Screen.h"
#include "engine/ui/UiModule.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Canvas, Component) {
    ZELVO_FIELDS(sortingOrder, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

namespace {
// Runs during static initialisation; the numbers must match the order of the enumerators in
// ScreenMatchMode.
[[maybe_unused]] const bool kEnumsRegistered = [] {
    EnumNames::Register(typeid(ScreenMatchMode), {{"MatchWidthOrHeight", 0}, {"Expand", 1}});
    return true;
}();
}  // namespace

void Canvas::Awake() {
    if (isRootCanvas()) UpdateRootTransform();
    if (auto* ui = Engine::Current().GetModule<UiModule>()) ui->RegisterCanvas(this);
}

void Canvas::OnDestroy() {
    if (auto* ui = Engine::Current().GetModule<UiModule>()) ui->UnregisterCanvas(this);
}

// Works on base-2 logarithms so that doubling and halving weigh equally. A 2160x1920 screen with
// the default reference gives logW 1 and logH 0: a match of 0.5 yields 2^0.5, about 1.41, while
// Expand takes the smaller and yields 1. A reference side of zero or less falls back to its
// default.
float Canvas::scaleFactor() const {
    const float refW = referenceResolution.x > 0 ? referenceResolution.x : 1080.0f;
    const float refH = referenceResolution.y > 0 ? referenceResolution.y : 1920.0f;
    const float logW = std::log2(static_cast<float>(Screen::width()) / refW);
    const float logH = std::log2(static_cast<float>(Screen::height()) / refH);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logW, logH));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

UiRect Canvas::LocalRect() const {
    const float s = scaleFactor();
    const float w = static_cast<float>(Screen::width()) / s;
    const float h = static_cast<float>(Screen::height()) / s;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

// Starts at the parent, so a canvas never finds itself.
bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject()) {
        if (g->GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::UpdateRootTransform() {
    Transform* t = transform();
    // Each setter runs only when its value differs, so repeated calls on an unchanged screen write
    // nothing.
    const Vec3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
    if (t->position() != centre) t->SetPosition(centre);
    if (t->rotation() != Quat(1, 0, 0, 0)) t->SetRotation(Quat(1, 0, 0, 0));
    const float s = scaleFactor();
    if (t->localScale() != Vec3(s, s, 1.0f)) t->SetLocalScale(Vec3(s, s, 1.0f));
}

}  // namespace zelvo::engine
