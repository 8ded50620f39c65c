/*
 * Builds screens in code: a root canvas first, then children placed by anchor, position and size,
 * then images, texts and buttons on them. The text and button builders place their objects through
 * the same child builder. No state is kept here; a child is created in the scene of its parent,
 * and the returned pointer lets the caller adjust the result further.
 */
#include "engine/sdk/OverlayUi.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zelvo::engine {

GameObject* OverlayUi::Canvas(const std::string& name, int sortingOrder) {
    Engine& engine = Engine::Current();
    GameObject* go = engine.persistentScene()->CreateObject(name);
    // The qualifier is needed: inside this method a plain Canvas would name the method itself, not
    // the component.
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<RectTransform>();
    return go;
}

GameObject* OverlayUi::Rect(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                            Vec2 size) {
    GameObject* go = parent->scene()->CreateObject(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go;
}

GameObject* OverlayUi::Stretch(GameObject* parent, const std::string& name) {
    GameObject* go = parent->scene()->CreateObject(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size make the child follow its parent when that is
    // resized.
    rt->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rt->SetAnchoredPosition(Vec2(0.0f));
    rt->SetSizeDelta(Vec2(0.0f));
    return go;
}

Image* OverlayUi::AddImage(GameObject* go, const Color& color, const std::string& sprite,
                           bool raycast) {
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = raycast;
    if (!sprite.empty()) image->SetSprite(sprite);
    if (sprite == "rounded_rect") image->type = Image::Type::Sliced;
    return image;
}

Text* OverlayUi::AddText(GameObject* parent, const std::string& name, const std::string& value,
                         Vec2 pos, Vec2 size, int fontSize, bool bold, TextAnchor align) {
    GameObject* go = Rect(parent, name, Vec2(0.5f), pos, size);
    auto* text = go->AddComponent<Text>();
    text->SetText(value);
    text->color = Color(1.0f);  // a new Text is dark grey
    text->fontSize = fontSize;
    text->alignment = align;
    text->fontStyle = bold ? Text::FontStyle::Bold : Text::FontStyle::Normal;
    text->effect = Text::Effect::Shadow;
    text->effectColor = Color(0.0f, 0.0f, 0.0f, 0.6f);
    text->effectDistance = Vec2(3.0f, -4.0f);
    // A label must not catch the tap meant for the button it lies on.
    text->raycastTarget = false;
    return text;
}

Button* OverlayUi::AddButton(GameObject* parent, const std::string& name, const std::string& label,
                             Vec2 anchor, Vec2 pos, Vec2 size, const Color& color,
                             std::function<void()> onClick, const std::string& icon) {
    GameObject* go = Rect(parent, name, anchor, pos, size);
    AddImage(go, color, "rounded_rect", true);
    auto* button = go->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    if (!icon.empty()) {
        const float h = size.y;
        // Beside a label the icon sits near the left edge, alone it is centred. A 640 x 170 button
        // with a label gives an icon 93.5 units square at x = -320 + 93.5 = -226.5.
        GameObject* iconObject =
            Rect(go, "Icon", Vec2(0.5f), Vec2(label.empty() ? 0.0f : -size.x / 2 + h * 0.55f, 0),
                 Vec2(h * 0.55f));
        AddImage(iconObject, Color(1.0f), icon);
    }
    if (!label.empty()) {
        // The label makes room for the icon: with a height of 170 it moves 51 to the right and
        // narrows by 102, from 640 to 538, in a font of size 71.
        const float shift = icon.empty() ? 0.0f : size.y * 0.3f;
        AddText(go, "Label", label, Vec2(shift, 0.0f), Vec2(size.x - 2 * shift, size.y),
                static_cast<int>(size.y * 0.42f));
    }
    return button;
}

Color OverlayUi::Hex(unsigned rgb, float alpha) {
    // 0xffc93a gives the bytes 255, 201 and 58, so about 1.0, 0.79 and 0.23.
    return Color(static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                 static_cast<float>(rgb & 0xff) / 255.0f, alpha);
}

}  // namespace zelvo::engine
