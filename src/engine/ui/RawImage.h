#pragma once
// A texture drawn over the rectangle, cropped by `uvRect` (x, y, width, height in texture
// fractions, y from the texture's bottom edge): the video surface.
#include "engine/core/Bitmap.h"
#include "engine/ui/Graphic.h"

namespace zelvo::engine {

class RawImage : public Graphic {
public:
    BitmapPtr texture;  // set at run time (the video player's frame); null draws the colour
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void SetTexture(BitmapPtr value) { texture = std::move(value); }
    void SetUvRect(const Vec4& value) { uvRect = value; }

    void Populate(UiDrawContext& ctx) override;
};

}  // namespace zelvo::engine
