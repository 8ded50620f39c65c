#pragma once
// Small builders for the stand-ins' own screens (the sponsored video, the consent form),
// which are made by code in the persistent scene, since no game asset may carry them.
// Sizes and positions are canvas units of the 1080 x 1920 reference layout.
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/TextAnchor.h"

namespace zelvo::engine {

class GameObject;
class Button;
class Image;
class Text;

class OverlayUi {
public:
    // A root canvas drawn over everything with `sortingOrder`.
    static GameObject* Canvas(const std::string& name, int sortingOrder);
    // A child with a RectTransform at `anchor` (both anchors) + `pos`, of `size`.
    static GameObject* Rect(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                            Vec2 size);
    // A child that covers its parent.
    static GameObject* Stretch(GameObject* parent, const std::string& name);
    static Image* AddImage(GameObject* go, const Color& color, const std::string& sprite = "",
                           bool raycast = false);
    static Text* AddText(GameObject* parent, const std::string& name, const std::string& text,
                         Vec2 pos, Vec2 size, int fontSize, bool bold = true,
                         TextAnchor align = TextAnchor::MiddleCenter);
    // A rounded button with a label; `onClick` runs on a tap or a scripted press.
    static Button* AddButton(GameObject* parent, const std::string& name, const std::string& label,
                             Vec2 anchor, Vec2 pos, Vec2 size, const Color& color,
                             std::function<void()> onClick, const std::string& icon = "");
    static Color Hex(unsigned rgb, float alpha = 1.0f);
};

}  // namespace zelvo::engine
