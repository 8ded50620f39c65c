#include "engine/ui/UiModule.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace zelvo::engine {

namespace {
const bool kRegistered = ModuleRegistry::Register(
    500, "ui",
    [](Engine& e) -> std::unique_ptr<EngineModule> { return std::make_unique<UiModule>(e); });

UiRect ToRect(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
Vec4 ToVec(const UiRect& r) { return {r.x, r.y, r.width, r.height}; }

// Screen bounding box of an object's rectangle.
UiRect ScreenBounds(const GameObject* g) {
    const RectTransform* rt = g->GetComponent<RectTransform>();
    if (!rt) return {};
    Vec3 c[4];
    rt->GetWorldCorners(c);
    Vec2 lo(c[0]), hi(c[0]);
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return UiRect::FromMinMax(lo, hi);
}
}  // namespace

UiModule::UiModule(Engine& engine)
    : engine_(engine),
      fonts_(engine.config().Option("font", FontLibrary::kDefaultRegular),
             engine.config().Option("font_bold", FontLibrary::kDefaultBold)),
      events_(std::make_unique<EventSystem>(*this)) {
    // The window sets the real size when it opens; until then (and headless) the option does.
    int w = Screen::kDefaultWidth, h = Screen::kDefaultHeight;
    const std::string size = engine.config().Option("window");
    if (!size.empty() && !Screen::ParseSize(size, w, h)) {
        spdlog::error("engine option window=\"{}\" is not WIDTHxHEIGHT; the UI lays out for {}x{}",
                      size, w, h);
    }
    Screen::SetSize(w, h);
}

UiModule::~UiModule() = default;

void UiModule::RegisterCanvas(Canvas* canvas) {
    for (const auto& c : canvases_) {
        if (c.Get() == canvas) return;
    }
    canvases_.emplace_back(canvas);
}

void UiModule::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> UiModule::Canvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void UiModule::Layout() {
    ++stamp_;
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    const std::vector<Ref<Canvas>> canvases = canvases_;
    for (const auto& ref : canvases) {
        Canvas* c = ref.Get();
        if (!c || !c->isRootCanvas()) continue;
        c->UpdateRootTransform();
        LayoutTree(c->gameObject());
    }
}

void UiModule::LayoutTree(GameObject* g) {
    if (auto* rt = g->GetComponent<RectTransform>()) {
        rt->SyncFromTransform();
        rt->ApplyToTransform();
    }
    if (g->activeInHierarchy()) {
        for (Selectable* s : g->GetComponents<Selectable>()) s->OnLayout(stamp_);
    }
    const std::vector<Transform*> children = g->transform()->children();
    for (Transform* child : children) LayoutTree(child->gameObject());
}

bool UiModule::Enter(GameObject* g, WalkState& s) const {
    if (!g->activeSelf()) return false;
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        s.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        if (!group->blocksRaycasts) s.blocksRaycasts = false;
    }
    if (const auto* mask = g->GetComponent<RectMask2D>(); mask && mask->enabled()) {
        const UiRect bounds = ScreenBounds(g);
        s.clip = ToVec(s.hasClip ? UiRect::Intersect(ToRect(s.clip), bounds) : bounds);
        s.hasClip = true;
    }
    return true;
}

void UiModule::DrawTree(GameObject* g, WalkState s, UiDrawContext& ctx) {
    if (!Enter(g, s)) return;
    if (s.alpha > 0.0f) {
        const std::vector<Graphic*> graphics = g->GetComponents<Graphic>();
        if (!graphics.empty()) {
            ctx.matrix = g->transform()->localToWorldMatrix();
            ctx.alpha = s.alpha;
            ctx.hasClip = s.hasClip;
            ctx.clip = ToRect(s.clip);
            for (Graphic* gr : graphics) {
                if (gr->enabled()) gr->Populate(ctx);
            }
        }
    }
    for (Transform* child : g->transform()->children()) DrawTree(child->gameObject(), s, ctx);
}

void UiModule::BuildDrawList(UiDrawList& list) {
    const std::vector<Canvas*> canvases = Canvases();
    // A full glyph atlas starts over while the quads are being made; make them again then.
    for (int attempt = 0; attempt < 2; ++attempt) {
        list.Clear();
        list.screenWidth = Screen::width();
        list.screenHeight = Screen::height();
        UiDrawContext ctx(list, static_cast<float>(Screen::height()), &fonts_, stamp_);
        for (Canvas* c : canvases) {
            ctx.canvasScale = c->scaleFactor();
            DrawTree(c->gameObject(), WalkState{}, ctx);
        }
        if (!fonts_.atlas().TakeOverflow()) break;
    }
}

void UiModule::RaycastTree(GameObject* g, WalkState s, const Vec2& screen,
                           std::vector<Graphic*>& hits) {
    if (!Enter(g, s)) return;
    if (s.blocksRaycasts && (!s.hasClip || ToRect(s.clip).Contains(screen))) {
        for (Graphic* gr : g->GetComponents<Graphic>()) {
            if (gr->enabled() && gr->raycastTarget && gr->HitTest(screen)) hits.push_back(gr);
        }
    }
    for (Transform* child : g->transform()->children())
        RaycastTree(child->gameObject(), s, screen, hits);
}

std::vector<Graphic*> UiModule::RaycastAll(const Vec2& screen) {
    std::vector<Graphic*> hits;
    for (Canvas* c : Canvases()) RaycastTree(c->gameObject(), WalkState{}, screen, hits);
    std::reverse(hits.begin(), hits.end());  // drawn last = on top
    return hits;
}

Graphic* UiModule::Raycast(const Vec2& screen) {
    const std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

void UiModule::OnInputPoll() {
    Layout();
    if (auto* input = engine_.GetModule<InputSystem>()) events_->Process(*input);
}

void UiModule::OnRender() {
    Layout();
    BuildDrawList(UiDrawList::Current());
}

}  // namespace zelvo::engine
