#include "engine/ui/RawImage.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace zelvo::engine {

ZELVO_COMPONENT(RawImage, Graphic) { ZELVO_FIELDS(uvRect); }

void RawImage::Populate(UiDrawContext& ctx) {
    const UiRect r = ctx.rect;
    // Bitmap rows run top to bottom, uvRect's y from the bottom.
    const Vec4 uv(uvRect.x, 1.0f - (uvRect.y + uvRect.w), uvRect.x + uvRect.z, 1.0f - uvRect.y);
    ctx.AddRect(r, uv, DrawColor(ctx), texture);
}

}  // namespace zelvo::engine
