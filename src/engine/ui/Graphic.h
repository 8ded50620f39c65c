#pragma once
// Base of every visible UI widget (Image, RawImage, Text): a colour, whether pointers can hit
// it, and how it turns into quads. Draws nothing itself. The drawn colour is `color` times
// the tint its Selectable sets (pressed, disabled) times the alpha of the canvas groups above.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace zelvo::engine {

class RectTransform;
class UiDrawContext;

class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    RectTransform* rectTransform() const;

    // Adds this graphic's quads; the context holds the object's screen transform.
    virtual void Populate(UiDrawContext& /*ctx*/) {}
    // Whether a point in the graphic's local space falls on it (its rectangle `rect`).
    virtual bool HitTest(const Vec2& local, const UiRect& rect) const {
        return rect.Contains(local);
    }

    // Selectables tint their target graphic for one layout pass, identified by `stamp`.
    void SetTint(const Color& tint, std::uint64_t stamp) {
        tint_ = tint;
        tintStamp_ = stamp;
    }
    Color TintFor(std::uint64_t stamp) const { return tintStamp_ == stamp ? tint_ : Color(1.0f); }
    // color x tint x inherited alpha.
    Color DrawColor(const UiDrawContext& ctx) const;

private:
    Color tint_{1.0f};
    std::uint64_t tintStamp_ = 0;
};

}  // namespace zelvo::engine
