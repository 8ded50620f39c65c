#include "engine/ui/UiModule.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/OptionKeys.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/display/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace zelvo::engine {

namespace {
const bool kRegistered = ModuleRegistry::Register(
    500, "ui",
    [](Engine& e) -> std::unique_ptr<EngineModule> { return std::make_unique<UiModule>(e); });

}  // namespace

UiModule::UiModule(Engine& engine)
    : engine_(engine),
      fonts_(engine.config().Option(option::kFont, FontLibrary::kDefaultRegular),
             engine.config().Option(option::kFontBold, FontLibrary::kDefaultBold)),
      events_(std::make_unique<EventSystem>(*this)),
      buildDrawList_(!engine.config().headless ||
                     engine.config().Option(option::kUiDrawList) == "1") {
    // The window sets the real size when it opens; until then (and headless) the option does.
    int w = Screen::kDefaultWidth, h = Screen::kDefaultHeight;
    const std::string size = engine.config().Option(option::kWindow);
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
    ++canvasChanges_;
}

void UiModule::UnregisterCanvas(Canvas* canvas) {
    ++canvasChanges_;
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

const std::vector<Canvas*>& UiModule::Canvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*>& out = activeCanvases_;
    out.clear();
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    // Insertion sort: stable like stable_sort, without its heap buffer (a handful of canvases).
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
        out[j] = c;
    }
    return out;
}

namespace {
// A short list kept in place (an object has one or two graphics), spilling to the heap only
// beyond that: the walks run for every UI object every frame and must not allocate.
template <class T>
class ShortList {
public:
    void clear() {
        size_ = 0;
        more_.clear();
    }
    void push_back(T* v) {
        if (size_ < kInline) {
            inline_[size_++] = v;
        } else {
            more_.push_back(v);
        }
    }
    bool empty() const { return size_ == 0; }
    template <class F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < size_; ++i) f(inline_[i]);
        for (T* v : more_) f(v);
    }

private:
    static constexpr std::size_t kInline = 4;
    std::array<T*, kInline> inline_{};
    std::size_t size_ = 0;
    std::vector<T*> more_;
};

// One pass over an object's components, by their registered types (pointer compares rather
// than a dynamic_cast per kind: this runs for every UI object every frame).
struct Parts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    bool mask = false;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    ShortList<Graphic> graphics;
    ShortList<Selectable> selectables;
};

struct UiTypes {
    const ComponentType* rect = TypeRegistry::Get().Find<RectTransform>();
    const ComponentType* canvas = TypeRegistry::Get().Find<Canvas>();
    const ComponentType* mask = TypeRegistry::Get().Find<RectMask2D>();
    const ComponentType* group = TypeRegistry::Get().Find<CanvasGroup>();
    const ComponentType* graphic = TypeRegistry::Get().Find<Graphic>();
    const ComponentType* selectable = TypeRegistry::Get().Find<Selectable>();
};

void Classify(const GameObject* g, Parts& p) {
    static const UiTypes types;
    p.graphics.clear();
    p.selectables.clear();
    for (const auto& owned : g->components()) {
        Component* c = owned.get();
        const ComponentType* t = c->type();
        if (!t) continue;
        if (t == types.rect) {
            if (!p.rect) p.rect = static_cast<RectTransform*>(c);
        } else if (t == types.canvas) {
            if (!p.canvas) p.canvas = static_cast<Canvas*>(c);
        } else if (t == types.mask) {
            p.mask = p.mask || c->enabled();
        } else if (t == types.group) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            if (group->enabled()) {
                p.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
                p.blocksRaycasts = p.blocksRaycasts && group->blocksRaycasts;
            }
        } else if (t->IsA(*types.graphic)) {
            p.graphics.push_back(static_cast<Graphic*>(c));
        } else if (t->IsA(*types.selectable)) {
            p.selectables.push_back(static_cast<Selectable*>(c));
        }
    }
}

glm::mat4 LocalMatrix(const Transform* t) {
    return glm::translate(glm::mat4(1.0f), t->localPosition()) *
           glm::mat4_cast(t->localRotation()) * glm::scale(glm::mat4(1.0f), t->localScale());
}

// Screen bounding box of a local rectangle.
UiRect Bounds(const glm::mat4& m, const UiRect& r) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2 p : {r.min(), r.max(), Vec2(r.xMin(), r.yMax()), Vec2(r.xMax(), r.yMin())}) {
        const Vec2 s(m * Vec4(p, 0.0f, 1.0f));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return UiRect::FromMinMax(lo, hi);
}

bool ToLocal(const glm::mat4& m, const Vec2& screen, Vec2& local) {
    const glm::mat2 m2{Vec2(m[0]), Vec2(m[1])};
    const float det = glm::determinant(m2);
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(m2) * (screen - Vec2(m[3]));
    return true;
}
}  // namespace

void UiModule::Layout() {
    ++stamp_;
    laidOutWidth_ = Screen::width();
    laidOutHeight_ = Screen::height();
    laidOutCanvasChanges_ = canvasChanges_;
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    // A copy in kept storage: a layout may add or remove a canvas.
    layoutCanvases_.assign(canvases_.begin(), canvases_.end());
    for (const auto& ref : layoutCanvases_) {
        Canvas* c = ref.Get();
        if (!c || !c->isRootCanvas()) continue;
        c->UpdateRootTransform();
        LayoutTree(c->gameObject(), c->LocalRect(), true);
    }
}

void UiModule::LayoutTree(GameObject* g, const UiRect& parentRect, bool isRoot) {
    Parts parts;
    Classify(g, parts);
    UiRect rect = parentRect;  // a root canvas' area, or what an object without a rect passes on
    if (!isRoot) {
        if (parts.rect) {
            parts.rect->SyncFromTransform(parentRect);
            parts.rect->ApplyToTransform(parentRect);
            rect = parts.rect->RectIn(parentRect);
        } else {
            rect = UiRect{};
        }
    }
    if (!parts.selectables.empty() && g->activeInHierarchy()) {
        parts.selectables.ForEach([this](Selectable* s) { s->OnLayout(stamp_); });
    }
    // By index, re-reading the list: nothing here reparents, but a copy would allocate.
    const std::vector<Transform*>& children = g->transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        LayoutTree(children[i]->gameObject(), rect, false);
}

void UiModule::DrawTree(GameObject* g, Node node, UiDrawContext& ctx) {
    if (!g->activeSelf()) return;
    Parts parts;
    Classify(g, parts);
    if (!node.isRoot) {
        node.rect = parts.rect ? parts.rect->RectIn(node.rect) : UiRect{};
        node.matrix = node.matrix * LocalMatrix(g->transform());
    }
    node.isRoot = false;
    node.alpha *= parts.alpha;
    if (parts.mask) {
        const UiRect b = Bounds(node.matrix, node.rect);
        node.clip = node.hasClip ? UiRect::Intersect(node.clip, b) : b;
        node.hasClip = true;
    }
    if (node.alpha <= 0.0f) return;  // nothing below can show
    if (!parts.graphics.empty()) {
        ctx.matrix = node.matrix;
        ctx.rect = node.rect;
        ctx.alpha = node.alpha;
        ctx.hasClip = node.hasClip;
        ctx.clip = node.clip;
        parts.graphics.ForEach([&ctx](Graphic* gr) {
            if (gr->enabled()) gr->Populate(ctx);
        });
    }
    for (Transform* child : g->transform()->children()) DrawTree(child->gameObject(), node, ctx);
}

UiModule::Node UiModule::RootNode(Canvas* c) {
    Node n;
    n.isRoot = true;
    n.rect = c->LocalRect();
    n.matrix = c->transform()->localToWorldMatrix();
    return n;
}

void UiModule::BuildDrawList(UiDrawList& list) {
    std::vector<Canvas*>& canvases = drawCanvases_;  // kept storage: no allocation a frame
    canvases = Canvases();
    // A full glyph atlas starts over while the quads are being made; make them again then.
    for (int attempt = 0; attempt < 2; ++attempt) {
        list.Clear();
        list.screenWidth = Screen::width();
        list.screenHeight = Screen::height();
        UiDrawContext ctx(list, static_cast<float>(Screen::height()), &fonts_, stamp_);
        for (Canvas* c : canvases) {
            ctx.canvasScale = c->scaleFactor();
            DrawTree(c->gameObject(), RootNode(c), ctx);
        }
        if (!fonts_.atlas().TakeOverflow()) break;
    }
}

void UiModule::RaycastTree(GameObject* g, Node node, const Vec2& screen,
                           std::vector<Graphic*>& hits) {
    if (!g->activeSelf()) return;
    Parts parts;
    Classify(g, parts);
    if (!node.isRoot) {
        node.rect = parts.rect ? parts.rect->RectIn(node.rect) : UiRect{};
        node.matrix = node.matrix * LocalMatrix(g->transform());
    }
    node.isRoot = false;
    node.blocksRaycasts = node.blocksRaycasts && parts.blocksRaycasts;
    if (parts.mask) {
        const UiRect b = Bounds(node.matrix, node.rect);
        node.clip = node.hasClip ? UiRect::Intersect(node.clip, b) : b;
        node.hasClip = true;
    }
    if (!node.blocksRaycasts) return;  // nothing below can be hit
    if (node.hasClip && !node.clip.Contains(screen)) return;
    Vec2 local;
    if (!parts.graphics.empty() && ToLocal(node.matrix, screen, local)) {
        parts.graphics.ForEach([&](Graphic* gr) {
            if (gr->enabled() && gr->raycastTarget && gr->HitTest(local, node.rect))
                hits.push_back(gr);
        });
    }
    for (Transform* child : g->transform()->children())
        RaycastTree(child->gameObject(), node, screen, hits);
}

std::vector<Graphic*> UiModule::RaycastAll(const Vec2& screen) {
    std::vector<Graphic*> hits;
    for (Canvas* c : Canvases()) RaycastTree(c->gameObject(), RootNode(c), screen, hits);
    std::reverse(hits.begin(), hits.end());  // drawn last = on top
    return hits;
}

Graphic* UiModule::Raycast(const Vec2& screen) {
    const std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

void UiModule::OnInputPoll() {
    // The layout before drawing holds until the screen changes size or a canvas comes or goes
    // (end-of-frame loads and destroys); only then do the touches need a fresh one.
    const bool lostOne =
        std::any_of(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; });
    if (lostOne || canvasChanges_ != laidOutCanvasChanges_ || Screen::width() != laidOutWidth_ ||
        Screen::height() != laidOutHeight_)
        Layout();
    if (auto* input = engine_.GetModule<InputSystem>()) events_->Process(*input);
}

void UiModule::OnRender() {
    Layout();
    if (!buildDrawList_) return;
    BuildDrawList(UiDrawList::Current());
    // After the first frame, the pictures the screen has not needed yet are painted a little
    // at a time, so that a panel opened later finds them ready.
    if (!engine_.config().headless && engine_.time().frameCount > 0)
        SpriteAtlas::Default().PaintSome(kAtlasSecondsPerFrame);
}

}  // namespace zelvo::engine
