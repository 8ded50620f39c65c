/*
 * Converts shapes from a graphic's local space into screen-pixel quads and appends them to the
 * draw list. Upright rectangles become plain boxes, while rotated ones and triangles go through
 * AddQuad and keep their corners. Both routes drop invisible or clipped-away shapes before a quad
 * is added and copy the clip onto those that remain, so matrix and clip must be set before a
 * graphic draws.
 */
#include "engine/ui/UiDrawContext.h"

#include <algorithm>

namespace zelvo::engine {

Vec2 UiDrawContext::ToScreen(const Vec2& local) const {
    const Vec4 p = matrix * Vec4(local, 0.0f, 1.0f);
    return {p.x, screenHeight_ - p.y};
}

bool UiDrawContext::Culled(float x0, float y0, float x1, float y1) const {
    if (!hasClip) return false;
    // Clip is lower-left based; the box is top-left based.
    const float cy0 = screenHeight_ - clip.yMax();
    const float cy1 = screenHeight_ - clip.yMin();
    // Strict comparisons keep a box that just touches the clip; a partly covered one is kept whole
    // and cut when drawn.
    return x1 < clip.xMin() || x0 > clip.xMax() || y1 < cy0 || y0 > cy1;
}

void UiDrawContext::SetClip(UiQuad& q) const {
    if (!hasClip) return;
    q.hasClip = true;
    q.cx0 = clip.xMin();
    q.cx1 = clip.xMax();
    // Flipping y swaps the edges: at a screen height of 1000, a clip from y 200 to 500 becomes cy0
    // 500 and cy1 800.
    q.cy0 = screenHeight_ - clip.yMax();
    q.cy1 = screenHeight_ - clip.yMin();
}

void UiDrawContext::AddRect(const UiRect& local, const Vec4& uv, const Color& color,
                            const BitmapPtr& texture) {
    if (color.a <= 0.0f || local.width == 0.0f || local.height == 0.0f) return;
    // glm indexes by column first, so these two are the terms that mix x and y; a quarter turn
    // leaves them nonzero and takes the corner route.
    const bool axisAligned = matrix[0][1] == 0.0f && matrix[1][0] == 0.0f;
    if (!axisAligned) {
        const Vec2 corners[4] = {{local.xMin(), local.yMax()},
                                 {local.xMax(), local.yMax()},
                                 {local.xMax(), local.yMin()},
                                 {local.xMin(), local.yMin()}};
        const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
        AddQuad(corners, uvs, color, texture);
        return;
    }
    const Vec2 tl = ToScreen({local.xMin(), local.yMax()});
    const Vec2 br = ToScreen({local.xMax(), local.yMin()});
    float x0 = tl.x, y0 = tl.y, x1 = br.x, y1 = br.y;
    float u0 = uv.x, v0 = uv.y, u1 = uv.z, v1 = uv.w;
    if (x0 > x1) {  // mirrored by a negative scale
        // Texture coordinates swap along with the edges, so the picture stays mirrored while x0 <=
        // x1 holds for the culling test.
        std::swap(x0, x1);
        std::swap(u0, u1);
    }
    if (y0 > y1) {
        std::swap(y0, y1);
        std::swap(v0, v1);
    }
    if (Culled(x0, y0, x1, y1)) return;
    UiQuad& q = list_.Add();
    q.x0 = x0, q.y0 = y0, q.x1 = x1, q.y1 = y1;
    q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
    q.color = color;
    q.texture = texture;
    SetClip(q);
}

void UiDrawContext::AddQuad(const Vec2 local[4], const Vec2 uv[4], const Color& color,
                            const BitmapPtr& texture) {
    if (color.a <= 0.0f) return;
    Vec2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = ToScreen(local[i]);
    const float x0 = std::min({s[0].x, s[1].x, s[2].x, s[3].x});
    const float x1 = std::max({s[0].x, s[1].x, s[2].x, s[3].x});
    const float y0 = std::min({s[0].y, s[1].y, s[2].y, s[3].y});
    const float y1 = std::max({s[0].y, s[1].y, s[2].y, s[3].y});
    if (Culled(x0, y0, x1, y1)) return;
    UiQuad& q = list_.Add();
    q.x0 = x0, q.y0 = y0, q.x1 = x1, q.y1 = y1;
    q.hasCorners = true;
    for (int i = 0; i < 4; ++i) {
        q.p[i] = s[i];
        q.uv[i] = uv[i];
    }
    q.color = color;
    q.texture = texture;
    SetClip(q);
}

void UiDrawContext::AddTriangle(const Vec2 local[3], const Vec2 uv[3], const Color& color,
                                const BitmapPtr& texture) {
    const Vec2 corners[4] = {local[0], local[1], local[2], local[0]};
    const Vec2 uvs[4] = {uv[0], uv[1], uv[2], uv[0]};
    AddQuad(corners, uvs, color, texture);
}

}  // namespace zelvo::engine
