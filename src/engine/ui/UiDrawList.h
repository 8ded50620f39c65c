#pragma once
// The UI's per-frame output for the renderer: textured, tinted quads in screen pixels
// (top-left origin, y down), in back-to-front order. The UI module rebuilds it in its OnRender
// (order 500); the renderer (order 600) draws it over the 3D view.
//
// Drawing a quad:
//   - hasCorners false: the axis-aligned rectangle (x0,y0)-(x1,y1) with texture coordinates
//     (u0,v0) at (x0,y0) and (u1,v1) at (x1,y1).
//   - hasCorners true: the four corners p[0..3] with uv[0..3], drawn as the two triangles
//     (0,1,2) and (0,2,3). Used for rotated widgets and for radial fills, whose pie slices are
//     triangles sent as quads with p[3] == p[0] (a degenerate second triangle). x0..y1 then
//     hold the bounding box, u0..v1 are unused.
// Texture coordinates: v = 0 is the top row of the bitmap (Bitmap rows run top to bottom).
// texture null: plain colour (sample as white). The final colour is texel * color, with
// straight (non-premultiplied) alpha: blend src_alpha, one_minus_src_alpha.
// hasClip: draw only inside the screen rectangle (cx0,cy0)-(cx1,cy1) (a scissor box in the
// same top-left pixel coordinates), used by scroll views.
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

struct UiQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color{1, 1, 1, 1};
    BitmapPtr texture;  // null = plain colour
    bool hasClip = false;
    float cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    bool hasCorners = false;
    Vec2 p[4]{};
    Vec2 uv[4]{};
};

class UiDrawList {
public:
    std::vector<UiQuad> quads;
    int screenWidth = 0;  // the screen size the quads were laid out for
    int screenHeight = 0;

    void Clear() { quads.clear(); }
    UiQuad& Add() { return quads.emplace_back(); }

    // The list the UI module built this frame (one per process; the UI runs on the main thread).
    static UiDrawList& Current();
};

}  // namespace zelvo::engine
