/*
 * Forwards static input queries to the current engine's InputSystem. Each call looks the module up
 * again through System, so no pointer outlives an engine, and without one the answers are neutral:
 * zero, false or a default Touch.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace zelvo::engine {

namespace {
InputSystem* System() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<InputSystem>() : nullptr;
}
}  // namespace

float Input::GetAxis(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxis(name) : 0.0f;
}

// Gives the same number as GetAxis; there is no separate unsmoothed reading.
float Input::GetAxisRaw(std::string_view name) { return GetAxis(name); }

bool Input::GetButton(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButtonUp(name);
}

int Input::touchCount() {
    InputSystem* s = System();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* s = System();
    // The sign is checked before the cast below, which would turn -1 into a huge index. With two
    // touches, 0 and 1 are valid and 2 gives a default Touch.
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) return {};
    return s->touches()[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButton(button);
}

bool Input::GetBackDown() {
    InputSystem* s = System();
    return s && s->GetBackDown();
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButtonUp(button);
}

Vec2 Input::mousePosition() {
    InputSystem* s = System();
    // The fallback is also a real position, the lower-left corner, so callers cannot tell the two
    // apart.
    return s ? s->mousePosition() : Vec2(0.0f);
}

}  // namespace zelvo::engine
