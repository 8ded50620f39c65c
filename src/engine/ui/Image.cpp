/*
 * Turns an image into quads or triangles for the draw context. Populate resolves the sprite, fits
 * the rectangle to its shape if asked to, and then takes the sliced, filled or plain path; the
 * filled path may go on to the radial one. All of them look the sprite up through FindSprite,
 * which remembers the last name, so a frame that repeats it costs only a string comparison.
 * Without a sprite the texture is null and the shape is drawn in the plain colour.
 */
#include "engine/ui/Image.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawContext.h"

namespace zelvo::engine {

namespace {
// Runs during static initialisation. The numbers must match the order of the enumerators in the
// header.
const bool kEnumNames = [] {
    EnumNames::Register(typeid(Image::Type), {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    EnumNames::Register(typeid(Image::FillMethod),
                        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    return true;
}();
}  // namespace

ZELVO_COMPONENT(Image, Graphic) {
    ZELVO_FIELDS(sprite);
    ZELVO_FIELD_AS("imageType", type);
    ZELVO_FIELDS(fillMethod, fillOrigin, fillClockwise, fillAmount, preserveAspect,
                 pixelsPerUnitMultiplier);
    ZELVO_OPS(SetFillAmount);
    ZELVO_OPS(SetSprite);
}

void Image::Awake() { CheckSprite(); }

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetSprite(const std::string& name) {
    sprite = name;
    CheckSprite();
}

const Sprite* Image::FindSprite() const {
    if (sprite.empty()) return nullptr;
    // A miss is remembered too: found_ stays null for an unknown name until `sprite` changes, so
    // the atlas is not searched again each frame.
    if (sprite != foundName_) {
        foundName_ = sprite;
        found_ = SpriteAtlas::Default().Find(sprite);
    }
    return found_;
}

void Image::CheckSprite() {
    // Setting the same unknown name twice in a row logs once, but the names A, B, A log three
    // times, as only the last one is kept.
    if (sprite.empty() || FindSprite() || reported_ == sprite) return;
    reported_ = sprite;
    spdlog::error(
        "Image on \"{}\": no sprite named \"{}\" in the UI atlas; drawing a plain "
        "rectangle",
        gameObject() ? gameObject()->Path() : std::string("?"), sprite);
}

void Image::SetNativeSize() {
    const Sprite* s = FindSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    rt->SetSizeDelta(Vec2(static_cast<float>(s->width), static_cast<float>(s->height)));
}

void Image::Populate(UiDrawContext& ctx) {
    const Color c = DrawColor(ctx);
    if (c.a <= 0.0f) return;
    UiRect r = ctx.rect;
    const Sprite* s = FindSprite();
    const Vec4 uv = s ? s->uv : Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    // Fits the sprite's shape inside the rectangle, centred. A 200x100 sprite has aspect 2: in a
    // 300x100 rectangle the width drops to 200 and x moves by 50; in a 100x100 one the height
    // drops to 50 and y moves by 25.
    if (preserveAspect && s && s->height > 0 && r.height > 0.0f) {
        const float aspect = static_cast<float>(s->width) / s->height;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    switch (type) {
        case Type::Sliced:
            if (s && s->hasBorder()) {
                DrawSliced(ctx, r, *s, c);
                return;
            }
            break;
        case Type::Filled:
            DrawFilled(ctx, r, uv, c);
            return;
        case Type::Simple:
            break;
    }
    ctx.AddRect(r, uv, c, s ? SpriteAtlas::Default().BitmapFor(*s) : nullptr);
}

void Image::DrawSliced(UiDrawContext& ctx, const UiRect& r, const Sprite& s, const Color& c) {
    // Borders are sprite pixels in the order left, bottom, right, top. A multiplier of 2 draws a
    // 20 pixel border 10 units wide; zero or less counts as 1.
    const float ppu = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    float left = s.border.x / ppu, bottom = s.border.y / ppu;
    float right = s.border.z / ppu, top = s.border.w / ppu;
    // Borders wider than the rectangle shrink together so the corners still meet.
    if (left + right > r.width && left + right > 0.0f) {
        // Left 30 and right 10 in a width of 20 give k = 0.5, so 15 and 5, with nothing left for
        // the middle column.
        const float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (top + bottom > r.height && top + bottom > 0.0f) {
        const float k = r.height / (top + bottom);
        top *= k, bottom *= k;
    }
    // Texture fraction per sprite pixel. The uv borders below use the unscaled border, so the
    // multiplier and the shrinking change how large the corners are drawn, not which texels they
    // show.
    const float du = (s.uv.z - s.uv.x) / s.width, dv = (s.uv.w - s.uv.y) / s.height;
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float us[4] = {s.uv.x, s.uv.x + s.border.x * du, s.uv.z - s.border.z * du, s.uv.z};
    const float ys[4] = {r.yMax(), r.yMax() - top, r.yMin() + bottom, r.yMin()};  // top down
    // v grows downwards while y grows upwards, so vs rises as ys falls and one row index fits
    // both.
    const float vs[4] = {s.uv.y, s.uv.y + s.border.w * dv, s.uv.w - s.border.y * dv, s.uv.w};
    const BitmapPtr& tex = SpriteAtlas::Default().BitmapFor(s);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const UiRect cell = UiRect::FromMinMax({xs[col], ys[row + 1]}, {xs[col + 1], ys[row]});
            // Skips strips without area, such as those of a zero border or a middle squeezed out
            // above.
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            ctx.AddRect(cell, Vec4(us[col], vs[row], us[col + 1], vs[row + 1]), c, tex);
        }
    }
}

void Image::DrawFilled(UiDrawContext& ctx, const UiRect& r, const Vec4& uv, const Color& c) {
    // The field is public and may hold a value that never went through SetFillAmount.
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const Sprite* s = FindSprite();
    const BitmapPtr tex = s ? SpriteAtlas::Default().BitmapFor(*s) : nullptr;
    UiRect part = r;
    Vec4 puv = uv;
    // The rectangle and its uv are cut by the same share, so the picture is revealed rather than
    // squeezed. Horizontal with origin 1 and amount 0.25 shows the right 25 units of a 100 unit
    // width, with the last quarter of the u range.
    switch (fillMethod) {
        case FillMethod::Horizontal:
            part.width = r.width * amount;
            if (fillOrigin == 1) {
                part.x = r.xMax() - part.width;
                puv.x = uv.z - (uv.z - uv.x) * amount;
            } else {
                puv.z = uv.x + (uv.z - uv.x) * amount;
            }
            break;
        case FillMethod::Vertical:
            part.height = r.height * amount;
            if (fillOrigin == 1) {  // from the top: keep the upper texels
                part.y = r.yMax() - part.height;
                puv.w = uv.y + (uv.w - uv.y) * amount;
            } else {
                // The lower texels have the larger v, so growing from the bottom moves the upper v
                // edge.
                puv.y = uv.w - (uv.w - uv.y) * amount;
            }
            break;
        case FillMethod::Radial360:
            DrawRadial(ctx, r, uv, c, amount);
            return;
    }
    ctx.AddRect(part, puv, c, tex);
}

void Image::DrawRadial(UiDrawContext& ctx, const UiRect& r, const Vec4& uv, const Color& c,
                       float amount) {
    const Sprite* s = FindSprite();
    const BitmapPtr tex = s ? SpriteAtlas::Default().BitmapFor(*s) : nullptr;
    // Angles in the rectangle's normalised square [-1, 1]^2, where the corners sit at
    // 45 + 90k degrees; the pie is a fan of triangles from the centre to the boundary.
    static const float kOrigins[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kOrigins[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise because y points up, hence the minus for clockwise.
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * amount;
    std::vector<float> angles{start};
    // Corners strictly inside the sweep, in sweep order.
    for (int k = -8; k <= 8; ++k) {
        const float corner = 45.0f + 90.0f * k;
        const float along = (corner - start) * dir;
        // Origin 0, clockwise, amount 0.5: start is -90 and sweep 180, so the corners -135 and
        // -225 are kept, the end is -270 and the fan has three triangles. Without the corners a
        // triangle would cut straight across them.
        if (along > 0.0f && along < sweep) angles.push_back(corner);
    }
    // The loop collects corners by rising angle, which is backwards for a clockwise sweep. The
    // start at index 0 stays out of the sort.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) * dir < (b - start) * dir; });
    angles.push_back(start + dir * sweep);

    const Vec2 centre = r.center();
    const Vec2 half = r.size() * 0.5f;
    auto boundary = [](float degrees) {
        const Vec2 d(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
        // Dividing by the larger component pushes the direction out to the square's edge: 45
        // degrees gives (1, 1).
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    auto toUv = [&](const Vec2& q) {
        return Vec2(uv.x + (q.x + 1.0f) * 0.5f * (uv.z - uv.x),
                    uv.y + (1.0f - (q.y + 1.0f) * 0.5f) * (uv.w - uv.y));
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 a = boundary(angles[i]), b = boundary(angles[i + 1]);
        const Vec2 pts[3] = {centre, centre + a * half, centre + b * half};
        const Vec2 uvs[3] = {toUv(Vec2(0.0f)), toUv(a), toUv(b)};
        ctx.AddTriangle(pts, uvs, c, tex);
    }
}

}  // namespace zelvo::engine
