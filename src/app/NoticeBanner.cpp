/*
 * Builds a canvas with a bar and a text inside it, then hands the whole tree to the persistent
 * scene and schedules its removal. Only the root is passed on, because the bar and text are its
 * children.
 */
#include "app/NoticeBanner.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zelvo::app {
using namespace zelvo::engine;

GameObject* NoticeBanner::Show(Engine& engine, const std::string& text) {
    // With no active scene there is nowhere to create objects, so one is made first.
    Scene* scene = engine.activeScene() ? engine.activeScene() : engine.CreateScene("notice");
    GameObject* root = scene->CreateObject("Notice");
    root->AddComponent<Canvas>()->sortingOrder = 200;  // above the game's panels

    GameObject* bar = scene->CreateObject("Bar", root->transform());
    auto* rt = bar->AddComponent<RectTransform>();
    rt->anchorMin = Vec2(0.0f, 1.0f);
    rt->anchorMax = Vec2(1.0f, 1.0f);
    rt->pivot = Vec2(0.5f, 1.0f);
    // The anchors span the parent's width, so -40 means 40 less than that width, 20 on each side:
    // a parent 1080 wide gives a bar of 1040. The height is a plain 180.
    rt->sizeDelta = Vec2(-40.0f, 180.0f);
    rt->SetAnchoredPosition(Vec2(0.0f, -40.0f));
    auto* back = bar->AddComponent<Image>();
    back->SetSprite("rounded_rect");
    back->color = Color(0.10f, 0.11f, 0.16f, 0.92f);

    GameObject* label = scene->CreateObject("Text", bar->transform());
    auto* lt = label->AddComponent<RectTransform>();
    lt->anchorMin = Vec2(0.0f);
    lt->anchorMax = Vec2(1.0f);
    lt->sizeDelta = Vec2(-60.0f, -30.0f);
    auto* t = label->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = 40;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color(1.0f, 0.86f, 0.45f, 1.0f);

    engine.DontDestroyOnLoad(root);
    engine.Destroy(root, kSeconds);
    return root;
}

}  // namespace zelvo::app
