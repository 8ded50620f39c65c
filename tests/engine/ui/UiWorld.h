#pragma once
// A headless engine with one overlay canvas and helpers to build widgets and to put a finger
// on the screen (pixels, lower-left origin) frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRect.h"

namespace zelvo::engine::test {

EngineConfig UiConfig(const std::string& window = "540x960");

// Screen bounding box of an object's rectangle (pixels, lower-left origin).
UiRect ScreenRect(GameObject* g);

class UiWorld : public ::testing::Test {
protected:
    explicit UiWorld(EngineConfig config = UiConfig());

    // An object with a RectTransform under `parent` (the canvas when null).
    GameObject* Rect(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 pivot, Vec2 position, Vec2 size);
    // A centred box of `size` at `position` (canvas units from the parent's centre).
    GameObject* Box(const std::string& name, GameObject* parent, Vec2 position, Vec2 size);
    Image* AddImage(GameObject* g, Color color = Color(1.0f));

    // One frame with a finger going down, moving, lifting (events apply at the frame's poll).
    void Down(Vec2 p, int finger = 1);
    void MoveTo(Vec2 p, int finger = 1);
    void Up(Vec2 p, int finger = 1);
    void Tap(Vec2 p, int finger = 1);  // down one frame, up the next
    // Quads of the last frame whose colour equals `c`.
    std::vector<UiQuad> QuadsOfColor(const Color& c) const;

    Engine engine;
    Scene* scene;
    UiModule* ui;
    InputSystem* input;
    GameObject* canvas;
};

}  // namespace zelvo::engine::test
