#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchPad.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiModule.h"

namespace zelvo::engine {

namespace {
// The handler interfaces are not bases of Component, so the dynamic_cast cross-casts on the
// component's real type. Disabled handlers don't count, which lets the search in HandlerFor go on
// to a parent.
template <class I>
bool Handles(const GameObject* g) {
    for (const auto& c : g->components()) {
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

// The nearest object at or above `start` with an enabled handler of kind I.
template <class I>
GameObject* HandlerFor(GameObject* start) {
    for (GameObject* g = start; g; g = g->parentObject()) {
        if (Handles<I>(g)) return g;
    }
    return nullptr;
}

// Calls every enabled handler of kind I on `target`; handlers may destroy things, so the
// components are held weakly while the calls run.
template <class I, class F>
void Execute(GameObject* target, F&& call) {
    if (!target) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components()) {
        if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    }
    // The enabled state is tested just before each call, so a handler switched off or destroyed by
    // an earlier one in the same round is skipped.
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
    }
}

GameObject* ObjectOf(Graphic* g) { return g ? g->gameObject() : nullptr; }

// A finger on a widget does not steer, unless the widget lies on a touch pad.
bool Steers(const GameObject* hit) {
    // Looks at the hit object and all its ancestors, so a widget nested anywhere below an enabled
    // pad still steers.
    for (const GameObject* g = hit; g; g = g->parentObject()) {
        if (const auto* pad = g->GetComponent<TouchPad>(); pad && pad->enabled()) return true;
    }
    return false;
}
}  // namespace

const PointerEventData* EventSystem::Pointer(int fingerId) const {
    auto it = pointers_.find(fingerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverUi(const Vec2& screen) const {
    return ui_.Raycast(screen) != nullptr;
}

void EventSystem::Process(InputSystem& input) {
    // Copies: handlers may run game code that changes the touch list's owner state. The copy
    // keeps its storage from frame to frame (a nested call starts from empty).
    std::vector<Touch> touches = std::move(touchCopy_);
    touches.assign(input.touches().begin(), input.touches().end());
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began: {
                GameObject* hit = ObjectOf(ui_.Raycast(t.position));
                if (hit && !Steers(hit)) input.ClaimTouch(t.fingerId);
                PointerEventData& p = pointers_[t.fingerId];
                p = PointerEventData{};
                p.pointerId = t.fingerId;
                p.position = p.pressPosition = t.position;
                Press(p, hit);
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                auto it = pointers_.find(t.fingerId);
                if (it == pointers_.end()) break;
                it->second.delta = t.position - it->second.position;
                it->second.position = t.position;
                Move(it->second);
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                auto it = pointers_.find(t.fingerId);
                if (it == pointers_.end()) break;
                it->second.delta = t.position - it->second.position;
                it->second.position = t.position;
                if (it->second.delta != Vec2(0.0f)) Move(it->second);
                PointerEventData p = it->second;
                pointers_.erase(it);
                Release(p, ObjectOf(ui_.Raycast(t.position)));
                break;
            }
        }
    }
    touchCopy_ = std::move(touches);
    // Fingers the input module no longer reports (its engine was reset) are dropped.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        it = input.FindTouch(it->first) ? std::next(it) : pointers_.erase(it);
    }
}

void EventSystem::Press(PointerEventData& p, GameObject* hit) {
    p.pointerEnter = hit;
    // The entry stays without targets, so sliding onto a widget later does not press it.
    if (!hit) return;
    GameObject* pressed = HandlerFor<IPointerDownHandler>(hit);
    p.eligibleForClick = true;
    if (pressed) {
        p.pointerPress = pressed;
        Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    } else {
        // With no down handler in the chain, an object that only takes clicks becomes the pressed
        // one, so Release can still match it.
        p.pointerPress = HandlerFor<IPointerClickHandler>(hit);
    }
    p.pointerDrag = HandlerFor<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.Get();
    if (!drag) return;
    // The distance is measured from the press, not from the last frame, so slow movement adds up.
    // With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), whose distance
    // is exactly 10.
    if (!p.dragging && glm::length(p.position - p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // When the pressed object also takes the drag, the press survives and can still end in a
        // click.
        if (p.pointerPress.Get() != drag) {
            // The drag belongs to something else (a list under a button): the press ends here.
            Execute<IPointerUpHandler>(p.pointerPress.Get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
        }
    }
    // The frame that starts the drag also sends its first OnDrag. The target is fetched again
    // because a begin-drag handler may have destroyed it.
    if (p.dragging && p.delta != Vec2(0.0f))
        Execute<IDragHandler>(p.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p, GameObject* hit) {
    GameObject* pressed = p.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // Both ends of the tap must resolve to the same click handler, not to the same graphic:
    // pressing a button's label and releasing on its background still clicks. The up call comes
    // before the click, and the end of a drag comes last.
    if (pressed && p.eligibleForClick && hit && HandlerFor<IPointerClickHandler>(hit) == pressed) {
        p.clickCount = 1;
        Execute<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (p.dragging)
        Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
}

}  // namespace zelvo::engine
