/*
 * Builds a small UI scene in code and steps the engine one frame for each finger event. The
 * constructor makes the scene and its canvas, and the builders hang new objects under that canvas
 * unless told otherwise. The finger helpers hand an event to the input system and then run the
 * frame that handles it, so a test can check the result as soon as they return.
 */
#include "UiWorld.h"

#include <glm/gtc/epsilon.hpp>

#include "engine/core/OptionKeys.h"

namespace zelvo::engine::test {

EngineConfig UiConfig(const std::string& window) {
    EngineConfig c;
    c.options["window"] = window;
    c.options.emplace(option::kUiDrawList, "1");  // the tests read what would be drawn
    return c;
}

UiRect ScreenRect(GameObject* g) {
    Vec3 c[4];
    g->GetComponent<RectTransform>()->GetWorldCorners(c);
    // Corners 0 and 2 are taken as the minimum and maximum, so the rectangle must not be rotated
    // or mirrored.
    return UiRect::FromMinMax(Vec2(c[0]), Vec2(c[2]));
}

// The engine is built first, since the scene and both modules are fetched from it. This relies on
// `engine` being declared before them in the class.
UiWorld::UiWorld(EngineConfig config)
    : engine(std::move(config)),
      scene(engine.CreateScene("ui")),
      ui(engine.GetModule<UiModule>()),
      input(engine.GetModule<InputSystem>()) {
    canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
}

GameObject* UiWorld::Rect(const std::string& name, GameObject* parent, Vec2 anchorMin,
                          Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject* g = scene->CreateObject(name, (parent ? parent : canvas)->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return g;
}

GameObject* UiWorld::Box(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    return Rect(name, parent, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), position, size);
}

Image* UiWorld::AddImage(GameObject* g, Color color) {
    auto* img = g->AddComponent<Image>();
    img->color = color;
    return img;
}

void UiWorld::Down(Vec2 p, int finger) {
    input->PointerDown(finger, p);
    engine.Frame();
}
void UiWorld::MoveTo(Vec2 p, int finger) {
    input->PointerMove(finger, p);
    engine.Frame();
}
void UiWorld::Up(Vec2 p, int finger) {
    input->PointerUp(finger, p);
    engine.Frame();
}
// Press and release fall in separate frames, so a tap takes two.
void UiWorld::Tap(Vec2 p, int finger) {
    Down(p, finger);
    Up(p, finger);
}

std::vector<UiQuad> UiWorld::QuadsOfColor(const Color& c) const {
    std::vector<UiQuad> out;
    for (const UiQuad& q : UiDrawList::Current().quads) {
        // All four channels must agree within 0.0001, which leaves room for rounding in tinted
        // colours. The matches are copied, so they stay valid after later frames.
        if (glm::all(glm::epsilonEqual(q.color, c, 1e-4f))) out.push_back(q);
    }
    return out;
}

}  // namespace zelvo::engine::test
