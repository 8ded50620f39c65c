/*
 * Turns calls and pointer events into lists of short strings, so a test can compare a whole
 * sequence, order included, with one expected list. The lists only grow; a test that wants just
 * the later entries clears them first.
 */
#pragma once
// Test components for the UI tests: a recorder of calls made through scene bindings, and a
// pointer handler that writes down every pointer event it gets.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace zelvo::engine::test {

class Recorder : public Component {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    // `std::to_string` writes six decimals, so 100 becomes "Record 100.000000". Expected texts
    // have to be built the same way.
    void Record(float v) { calls.push_back("Record " + std::to_string(v)); }
    void RecordBool(bool v) { calls.push_back(v ? "Bool true" : "Bool false"); }
};

class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    std::vector<std::string> events;
    // Sum of the deltas of the drag events, in the units the event carries; it is not reset when a
    // new drag begins.
    Vec2 dragTotal{0.0f};
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    // Drags in a row share one entry, so the list does not depend on the number of moves, while
    // each delta still counts. Deltas of (36, 0) and (5, 10) give one "drag" and a total of (41,
    // 10).
    void OnDrag(const PointerEventData& e) override {
        if (events.empty() || events.back() != "drag") events.push_back("drag");
        dragTotal += e.delta;
    }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};

}  // namespace zelvo::engine::test
