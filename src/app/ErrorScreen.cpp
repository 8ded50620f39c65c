/*
 * Clears out all scenes and builds a replacement from code: a camera with a plain background, then
 * a canvas with a title, the message and a button back to scene 0. Two small helpers do the
 * repeated work, one placing a rectangle and one putting text on it.
 */
#include "app/ErrorScreen.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zelvo::app {
using namespace zelvo::engine;

namespace {
// Callers here pass the same point for both anchors, so `size` is the panel's full size and does
// not stretch with the parent. The pivot is the centre, so `position` is measured from the anchor
// point to the panel's middle.
GameObject* Panel(Scene* scene, const std::string& name, Transform* parent, Vec2 anchorMin,
                  Vec2 anchorMax, Vec2 position, Vec2 size) {
    GameObject* g = scene->CreateObject(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = Vec2(0.5f);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return g;
}

// Returns the text so that callers can change colour or alignment after these defaults.
Text* Label(GameObject* g, const std::string& text, int size, Text::FontStyle style) {
    auto* t = g->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->fontStyle = style;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}
}  // namespace

void ErrorScreen::Show(Engine& engine, const std::string& message) {
    while (!engine.scenes().empty()) engine.UnloadScene(engine.scenes().back().get());
    Scene* scene = engine.CreateScene(kSceneName);
    // The new scene is made active only after the old ones are gone, so it is the sole scene left.
    engine.SetActiveScene(scene);

    GameObject* cam = scene->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.08f, 0.09f, 0.13f, 1.0f);

    GameObject* canvasObject = scene->CreateObject("Canvas");
    // Lower than the 200 of the notice banner, which therefore stays visible over this screen.
    canvasObject->AddComponent<Canvas>()->sortingOrder = 100;
    Transform* root = canvasObject->transform();

    GameObject* title = Panel(scene, "Title", root, Vec2(0.5f, 0.7f), Vec2(0.5f, 0.7f), Vec2(0.0f),
                              Vec2(960.0f, 160.0f));
    Label(title, "The game could not load", 64, Text::FontStyle::Bold)->color =
        Color(1.0f, 1.0f, 1.0f, 1.0f);

    GameObject* body = Panel(scene, "Message", root, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0.0f),
                             Vec2(940.0f, 520.0f));
    Text* text = Label(body, message, 34, Text::FontStyle::Normal);
    // Replaces the centred default so that a long message starts at the top of its box and grows
    // downwards.
    text->alignment = TextAnchor::UpperCenter;
    text->color = Color(0.85f, 0.87f, 0.92f, 1.0f);

    GameObject* button = Panel(scene, "BackButton", root, Vec2(0.5f, 0.22f), Vec2(0.5f, 0.22f),
                               Vec2(0.0f), Vec2(560.0f, 150.0f));
    auto* image = button->AddComponent<Image>();
    image->SetSprite("rounded_rect");
    image->color = Color(0.25f, 0.62f, 0.95f, 1.0f);
    auto* back = button->AddComponent<Button>();
    // The handler runs long after this call has returned, so it keeps a pointer to the engine,
    // which must outlive the button.
    Engine* owner = &engine;
    back->onClick.AddListener([owner] { owner->LoadScene(0, LoadSceneMode::Single, false); });
    GameObject* label = Panel(scene, "Label", button->transform(), Vec2(0.5f), Vec2(0.5f),
                              Vec2(0.0f), Vec2(560.0f, 150.0f));
    Label(label, "BACK TO START", 48, Text::FontStyle::Bold)->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace zelvo::app
