#pragma once
// A picture from the UI sprite atlas (by name; none = a plain rectangle of its colour),
// drawn whole, sliced (fixed corners, for panels and buttons of any size) or filled: a part
// of it shown by `fillAmount` (0..1) growing horizontally, vertically or round the centre.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace zelvo::engine {

struct Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    std::string sprite;
    Type type = Type::Simple;  // scene field "imageType" ("type" names the component)
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;  // larger: thinner sliced edges

    void Awake() override;

    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    void SetSprite(const std::string& name);
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    // The sprite named by `sprite`, null for none or an unknown name.
    const Sprite* FindSprite() const;

    void Populate(UiDrawContext& ctx) override;

private:
    void DrawSliced(UiDrawContext& ctx, const UiRect& r, const Sprite& s, const Color& c);
    void DrawFilled(UiDrawContext& ctx, const UiRect& r, const Vec4& uv, const Color& c);
    void DrawRadial(UiDrawContext& ctx, const UiRect& r, const Vec4& uv, const Color& c,
                    float amount);
    void CheckSprite();
    std::string reported_;           // the unknown sprite name already reported
    mutable std::string foundName_;  // the last lookup, which every frame repeats
    mutable const Sprite* found_ = nullptr;
};

}  // namespace zelvo::engine
