#pragma once
// The UI module (order 500, "ui"): lays out every canvas tree, routes the frame's touches to
// the widgets right after the input poll, and rebuilds UiDrawList::Current() in OnRender for
// the renderer (order 600). Canvases draw in sortingOrder, each tree depth first in sibling
// order (parents under children). Works the same headless, where no draw list is built (the
// engine option "ui_draw_list" = "1" builds it anyway, for tests).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiRect.h"

namespace zelvo::engine {

class Canvas;
class Engine;
class EventSystem;
class GameObject;
class Graphic;
class UiDrawContext;
class UiDrawList;

class UiModule : public EngineModule {
public:
    explicit UiModule(Engine& engine);
    ~UiModule() override;

    void OnInputPoll() override;
    void OnRender() override;

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);

    // Brings every RectTransform, selectable tint and slider fill up to date now.
    void Layout();
    void BuildDrawList(UiDrawList& list);
    // Raycast-target graphics under a screen point (pixels, lower-left origin), topmost first.
    std::vector<Graphic*> RaycastAll(const Vec2& screen);
    Graphic* Raycast(const Vec2& screen);

    EventSystem& eventSystem() { return *events_; }
    FontLibrary& fonts() { return fonts_; }
    // Active root canvases in drawing order (valid until the next call).
    const std::vector<Canvas*>& Canvases();

private:
    // What a walk down a canvas tree carries from parent to child.
    struct Node {
        bool isRoot = false;
        UiRect rect;             // the parent's, then the object's own rectangle
        glm::mat4 matrix{1.0f};  // local space to screen pixels
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool hasClip = false;
        UiRect clip;  // screen pixels, lower-left origin
    };
    static Node RootNode(Canvas* canvas);
    void LayoutTree(GameObject* g, const UiRect& parentRect, bool isRoot);
    void DrawTree(GameObject* g, Node node, UiDrawContext& ctx);
    void RaycastTree(GameObject* g, Node node, const Vec2& screen, std::vector<Graphic*>& hits);

    static constexpr double kAtlasSecondsPerFrame = 0.002;

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    // Kept storage for the walks, so that a steady frame allocates nothing.
    std::vector<Ref<Canvas>> layoutCanvases_;
    std::vector<Canvas*> activeCanvases_;
    std::vector<Canvas*> drawCanvases_;
    // What the last layout was made for.
    int laidOutWidth_ = -1;
    int laidOutHeight_ = -1;
    std::uint64_t canvasChanges_ = 0;  // canvases registered or unregistered
    std::uint64_t laidOutCanvasChanges_ = ~std::uint64_t{0};
    std::uint64_t stamp_ = 0;
    FontLibrary fonts_;
    std::unique_ptr<EventSystem> events_;
    bool buildDrawList_;  // headless runs draw nothing and build no list (unless asked)
};

}  // namespace zelvo::engine
