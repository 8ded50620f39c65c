#pragma once
// What a graphic needs to emit its quads: the list, the transform from the graphic's local
// space (canvas units, y up) to screen pixels, the inherited alpha and clip rectangle, and the
// shared font resources. The walker of the UI module sets the per-object state.
#include <cstdint>

#include "engine/core/Bitmap.h"
#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace zelvo::engine {

class FontLibrary;

class UiDrawContext {
public:
    UiDrawContext(UiDrawList& list, float screenHeight, FontLibrary* fonts, std::uint64_t stamp)
        : list_(list), screenHeight_(screenHeight), fonts_(fonts), stamp_(stamp) {}

    // Per-object state, set before each graphic draws.
    glm::mat4 matrix{1.0f};  // local space to screen pixels, lower-left origin
    float alpha = 1.0f;      // product of the canvas groups above
    bool hasClip = false;
    UiRect clip;               // screen pixels, lower-left origin
    float canvasScale = 1.0f;  // screen pixels per canvas unit of the current canvas
    UiRect rect;               // the object's rectangle in its local space

    FontLibrary* fonts() const { return fonts_; }
    std::uint64_t stamp() const { return stamp_; }
    UiDrawList& list() { return list_; }

    // A local rectangle with the texture rectangle uv = (u0, v0, u1, v1), (u0, v0) being the
    // texel at the rectangle's upper-left corner.
    void AddRect(const UiRect& local, const Vec4& uv, const Color& color, const BitmapPtr& texture);
    // A convex quad (corners in order around it) or a triangle, in local space.
    void AddQuad(const Vec2 local[4], const Vec2 uv[4], const Color& color,
                 const BitmapPtr& texture);
    void AddTriangle(const Vec2 local[3], const Vec2 uv[3], const Color& color,
                     const BitmapPtr& texture);

    Vec2 ToScreen(const Vec2& local) const;  // top-left origin, y down

private:
    bool Culled(float x0, float y0, float x1, float y1) const;
    void SetClip(UiQuad& q) const;

    UiDrawList& list_;
    float screenHeight_;
    FontLibrary* fonts_;
    std::uint64_t stamp_;
};

}  // namespace zelvo::engine
