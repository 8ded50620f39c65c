/*
 * Hands out cells of one shared bitmap to named pictures and paints each cell on demand. The small
 * shape functions return signed distances, negative inside, and Build wraps them in painters that
 * Add stores beside a sprite record. Construction adds the built-in pictures, then the queued
 * ones, and from then on Register adds directly. Paint runs a stored painter when BitmapFor needs
 * that picture or when PaintSome reaches it, so drawing code must get the bitmap through BitmapFor
 * or bitmap() to be sure of pixels. The sprite, painter and painted lists share one index and must
 * grow together.
 */
#include "engine/ui/SpriteAtlas.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/ui/SpritePainter.h"

namespace zelvo::engine {

namespace {
using P = SpritePainter;
const Color kWhite(1.0f);

// A sphere lit from the upper left, for coins and balls.
Color Shade(const Vec2& p, const Vec3& base, float radius) {
    // Scales the point to a unit sphere and recovers the height z facing the viewer. Antialiasing
    // can ask for points just past the radius, where 1 - dot(q, q) is negative; the clamp keeps
    // sqrt from returning NaN there.
    const Vec2 q = p / radius;
    const float z = std::sqrt(std::max(0.0f, 1.0f - glm::dot(q, q)));
    const Vec3 n(q, z);
    const Vec3 light = glm::normalize(Vec3(-0.45f, 0.55f, 0.7f));
    const float diffuse = std::max(0.0f, glm::dot(n, light));
    // The view direction is +z, straight out of the picture. The power of 24 keeps the highlight
    // to a small spot.
    const float specular =
        std::pow(std::max(0.0f, glm::dot(glm::reflect(-light, n), Vec3(0, 0, 1))), 24.0f);
    // Ambient plus full diffuse already reaches 0.35 + 0.75 = 1.10 times the base, before the
    // highlight adds up to 0.55, so the channels are capped at 1.
    return Color(glm::min(base * (0.35f + 0.75f * diffuse) + Vec3(0.55f * specular), Vec3(1.0f)),
                 1.0f);
}

// Ten corners, 36 degrees apart, alternate between the two radii: i = 0 is an outer tip at 90
// degrees (straight up), i = 1 an inner notch at 126 degrees.
std::vector<Vec2> Star(float outer, float inner) {
    std::vector<Vec2> v;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::radians(90.0f + 36.0f * i);
        const float r = i % 2 == 0 ? outer : inner;
        v.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return v;
}

float Arrow(const Vec2& p) {  // pointing right
    // The shaft spans x from -0.75 to 0.25 and the head starts at 0.05, so they overlap and the
    // union shows no seam.
    const float shaft = P::Box(p - Vec2(-0.25f, 0.0f), Vec2(0.5f, 0.14f), 0.06f);
    const float head = P::Polygon(p, {{0.05f, 0.6f}, {0.85f, 0.0f}, {0.05f, -0.6f}});
    return P::Union(shaft, head);
}

float Chevron(const Vec2& p) {  // pointing right
    return P::Union(P::Segment(p, {-0.3f, 0.6f}, {0.3f, 0.0f}, 0.14f),
                    P::Segment(p, {0.3f, 0.0f}, {-0.3f, -0.6f}, 0.14f));
}

float Heart(const Vec2& p) {
    const float lobes =
        P::Union(P::Circle(p - Vec2(-0.38f, 0.3f), 0.45f), P::Circle(p - Vec2(0.38f, 0.3f), 0.45f));
    const float tip = P::Polygon(p, {{-0.8f, 0.15f}, {0.8f, 0.15f}, {0.0f, -0.85f}});
    return P::Union(lobes, tip);
}

float Gear(const Vec2& p) {
    float d = P::Circle(p, 0.62f);
    for (int i = 0; i < 8; ++i) {
        // Turning the point by -45 * i has the effect of turning the tooth the other way, so one
        // upright box serves for all eight. A tooth spans 0.52 to 0.92 from the centre and so is
        // rooted in the disc of radius 0.62.
        const Vec2 q = P::Rotate(p, -45.0f * i);
        d = P::Union(d, P::Box(q - Vec2(0.0f, 0.72f), Vec2(0.13f, 0.2f), 0.04f));
    }
    return P::Subtract(d, P::Circle(p, 0.26f));
}

float Lock(const Vec2& p) {
    const float body = P::Box(p - Vec2(0.0f, -0.3f), Vec2(0.62f, 0.5f), 0.12f);
    // Shackle: the upper half of a ring joined to the body.
    const float ring = std::abs(P::Circle(p - Vec2(0.0f, 0.25f), 0.38f)) - 0.11f;
    // The second term is negative only above y = 0.2, which is also the top of the body (-0.3 +
    // 0.5), so the cut ends of the ring meet it.
    const float shackle = P::Intersect(ring, -(p.y - 0.2f));
    const float keyhole = P::Union(P::Circle(p - Vec2(0.0f, -0.2f), 0.13f),
                                   P::Box(p - Vec2(0.0f, -0.42f), Vec2(0.06f, 0.18f), 0.02f));
    return P::Subtract(P::Union(body, shackle), keyhole);
}

float Restart(const Vec2& p) {
    const float ring = std::abs(P::Circle(p, 0.6f)) - 0.13f;
    // Open the ring at the upper right and put an arrow head there.
    const Vec2 q = P::Rotate(p, -45.0f);
    const float gap = P::Box(q - Vec2(0.0f, 0.6f), Vec2(0.18f, 0.3f), 0.0f);
    const float head = P::Polygon(p, {{0.15f, 0.95f}, {0.75f, 0.75f}, {0.3f, 0.3f}});
    // The head is joined after the gap is cut; the other way round, the gap would bite into the
    // arrow head.
    return P::Union(P::Subtract(ring, gap), head);
}

float Home(const Vec2& p) {
    const float roof = P::Polygon(p, {{-0.85f, 0.05f}, {0.0f, 0.8f}, {0.85f, 0.05f}});
    const float walls = P::Box(p - Vec2(0.0f, -0.35f), Vec2(0.55f, 0.42f), 0.05f);
    const float door = P::Box(p - Vec2(0.0f, -0.5f), Vec2(0.15f, 0.28f), 0.03f);
    return P::Subtract(P::Union(roof, walls), door);
}

float Speaker(const Vec2& p) {
    const float box = P::Box(p - Vec2(-0.55f, 0.0f), Vec2(0.16f, 0.22f), 0.04f);
    const float cone =
        P::Polygon(p, {{-0.45f, 0.22f}, {-0.05f, 0.6f}, {-0.05f, -0.6f}, {-0.45f, -0.22f}});
    // A huge distance stands for an empty shape, since Union takes the minimum and the first arc
    // replaces it.
    float waves = 1e9f;
    for (float r : {0.35f, 0.62f}) {
        const float arc = std::abs(P::Circle(p - Vec2(-0.05f, 0.0f), r)) - 0.07f;
        waves = P::Union(waves,
                         P::Intersect(arc, P::Box(p - Vec2(0.5f, 0.0f), Vec2(0.55f, 0.5f), 0.0f)));
    }
    // Keeps only the part of the waves right of x = 0, clear of the cone, which ends at x = -0.05.
    return P::Union(P::Union(box, cone), P::Intersect(waves, -(p.x + 0.0f)));
}

float Note(const Vec2& p) {
    // Stretching y by 1.35 before the circle test squeezes the head into an ellipse, about 0.24 by
    // 0.18. The result is no longer an exact distance, but its slope of at most 1.35 is within the
    // limit of 4 that SpritePainter allows.
    const float head1 =
        P::Circle(P::Rotate(p - Vec2(-0.42f, -0.5f), 20.0f) * Vec2(1.0f, 1.35f), 0.24f);
    const float head2 =
        P::Circle(P::Rotate(p - Vec2(0.42f, -0.35f), 20.0f) * Vec2(1.0f, 1.35f), 0.24f);
    const float stem1 = P::Box(p - Vec2(-0.22f, 0.05f), Vec2(0.06f, 0.55f), 0.0f);
    const float stem2 = P::Box(p - Vec2(0.62f, 0.2f), Vec2(0.06f, 0.55f), 0.0f);
    const float beam =
        P::Polygon(p, {{-0.28f, 0.62f}, {0.68f, 0.77f}, {0.68f, 0.55f}, {-0.28f, 0.4f}});
    return P::Union(P::Union(P::Union(head1, head2), P::Union(stem1, stem2)), beam);
}

}  // namespace

namespace {
struct PendingPicture {
    std::string name;
    SpriteAtlas::Painter paint;
};
// A function-local static is created on first use, so a static initialiser in another source file
// can register a picture whatever order the files are initialised in.
std::vector<PendingPicture>& Pending() {
    static std::vector<PendingPicture> pending;
    return pending;
}
}  // namespace

// Null until the constructor has finished; Register uses it to choose between queueing and adding,
// without itself causing the atlas to be created.
SpriteAtlas*& SpriteAtlas::Built() {
    static SpriteAtlas* built = nullptr;
    return built;
}

void SpriteAtlas::Register(std::string name, Painter paint) {
    // Add only reserves a cell and stores the painter; the pixels follow at the first BitmapFor or
    // PaintSome that reaches the picture.
    if (SpriteAtlas* atlas = Built()) {
        atlas->Add(name, paint);
        return;
    }
    Pending().push_back({std::move(name), std::move(paint)});
}

const SpriteAtlas& SpriteAtlas::Default() {
    // Changed only by Register, on the main thread.
    static SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() : bitmap_(std::make_shared<Bitmap>(kSize, kSize)) {
    Build();
    // Queued pictures come after the built-in ones, so one registered under a built-in name wins
    // the lookup.
    for (const PendingPicture& picture : Pending()) Add(picture.name, picture.paint);
    Pending().clear();
    Built() = this;
}

// The pointer stays valid when pictures are added later, because push_back on a deque does not
// move its elements. After a name is registered again, a pointer obtained earlier still refers to
// the older picture, which keeps its cell.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

// In order of adding; a name registered twice appears twice.
std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& s : sprites_) out.push_back(s.name);
    return out;
}

const BitmapPtr& SpriteAtlas::bitmap() const {
    while (PaintSome(1e9)) {
    }
    return bitmap_;
}

const BitmapPtr& SpriteAtlas::BitmapFor(const Sprite& sprite) const {
    // Painting out of turn leaves nextToPaint_ where it is; PaintSome skips this picture when it
    // gets there.
    if (sprite.index < painted_.size() && !painted_[sprite.index]) Paint(sprite.index);
    return bitmap_;
}

bool SpriteAtlas::PaintSome(double budgetSeconds) const {
    const auto begin = std::chrono::steady_clock::now();
    bool paintedOne = false;
    for (; nextToPaint_ < sprites_.size(); ++nextToPaint_) {
        if (painted_[nextToPaint_]) continue;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        // The budget is checked only once a picture has been painted, so even a budget of 0 makes
        // progress, and a call may overrun by the time one picture takes. Returning here leaves
        // nextToPaint_ on the unpainted picture, where the next call resumes.
        if (paintedOne && spent.count() >= budgetSeconds) return true;
        Paint(nextToPaint_);
        paintedOne = true;
    }
    return false;
}

float SpriteAtlas::PaintedFraction() const {
    if (sprites_.empty()) return 1.0f;
    return 1.0f - static_cast<float>(unpainted_) / static_cast<float>(sprites_.size());
}

// Call only for a picture not yet painted: unpainted_ is unsigned and would wrap below zero if one
// were counted twice. Both callers test painted_ first.
void SpriteAtlas::Paint(std::size_t index) const {
    const Sprite& s = sprites_[index];
    painted_[index] = true;
    --unpainted_;
    SpritePainter painter(kCell);
    painters_[index](painter);
    // Integer division drops the inset and gives the corner of the cell: a sprite at x = 130
    // (inset 2) lies in the cell starting at 130 / 128 * 128 = 128. The painter covers the whole
    // cell, not just the sprite rectangle.
    const int cx = s.x / kCell * kCell, cy = s.y / kCell * kCell;
    painter.CopyTo(bitmap_->Pixel(cx, cy), kSize * 4);
    ClearFrame(cx, cy);
    bitmap_->version++;
}

void SpriteAtlas::ClearFrame(int cx, int cy) const {
    // The outermost pixel ring of every cell stays transparent: a sprite drawn to the edge of
    // its rectangle is filtered half into the next cell, and a neighbour painted to its own
    // edge (the square) showed there as a thin line around circles and rings.
    for (int i = 0; i < kCell; ++i) {
        for (const auto& [x, y] : {std::pair{cx + i, cy}, std::pair{cx + i, cy + kCell - 1},
                                   std::pair{cx, cy + i}, std::pair{cx + kCell - 1, cy + i}}) {
            std::uint8_t* p = bitmap_->Pixel(x, y);
            p[0] = p[1] = p[2] = p[3] = 0;
        }
    }
}

void SpriteAtlas::Add(const std::string& name, const Painter& paint, int inset, float border) {
    const int perRow = kSize / kCell;
    // 1024 / 128 gives 8 cells a row, 64 in all, of which Build takes 30. Returning before
    // anything is changed keeps the parallel lists in step.
    if (next_ >= perRow * perRow) {
        spdlog::error("sprite atlas: no room for the picture \"{}\" ({} cells in use)", name,
                      next_);
        return;
    }
    // Cells fill row by row from the top left: next_ = 10 is column 2, row 1, at pixel (256, 128).
    const int cx = (next_ % perRow) * kCell, cy = (next_ / perRow) * kCell;
    ++next_;
    Sprite s;
    s.name = name;
    s.x = cx + inset;
    s.y = cy + inset;
    s.width = s.height = kCell - 2 * inset;
    s.border = Vec4(border);
    s.uv = Vec4(float(s.x) / kSize, float(s.y) / kSize, float(s.x + s.width) / kSize,
                float(s.y + s.height) / kSize);
    // Must be read before the push_back below, while the size is still this sprite's index. For a
    // name already present, byName_ is pointed at the new entry and the old one stays in the list.
    s.index = sprites_.size();
    byName_[name] = sprites_.size();
    sprites_.push_back(s);
    painters_.push_back(paint);
    painted_.push_back(false);
    ++unpainted_;
}

void SpriteAtlas::Build() {
    // inset: pixels of the cell edge left out of the sprite rectangle, so that filtering
    // never reaches a neighbour; border: the sliced edges.
    auto add = [&](const std::string& name, const Painter& paint, int inset = 0,
                   float border = 0.0f) { Add(name, paint, inset, border); };
    // The distance function is captured by copy because the painter is stored and runs long after
    // Build has returned.
    auto shape = [](const P::Sdf& sdf) { return [sdf](SpritePainter& p) { p.Fill(sdf, kWhite); }; };

    // Filled everywhere, then its outermost pixel ring is cleared by ClearFrame. The inset of 2
    // starts the sprite at pixel 2, leaving a white pixel between it and the cleared ring, so
    // filtered edges stay solid.
    add("square", shape([](const Vec2&) { return -1.0f; }), 2);
    add("circle", shape([](const Vec2& p) { return P::Circle(p, 0.96f); }));
    add("ring", shape([](const Vec2& p) { return std::abs(P::Circle(p, 0.82f)) - 0.13f; }));
    // The corner radius of 0.55 is about 35 pixels (one unit is 64), and the shape starts about 1
    // pixel in, so the 44 pixel border holds the whole curve and only straight parts stretch.
    add("rounded_rect", shape([](const Vec2& p) { return P::Box(p, Vec2(0.98f), 0.55f); }), 0,
        44.0f);
    add("rounded_rect_outline",
        shape([](const Vec2& p) { return std::abs(P::Box(p, Vec2(0.9f), 0.5f)) - 0.08f; }), 0,
        44.0f);
    add("glow", [](SpritePainter& p) { p.Glow(0.0f, 0.98f, kWhite); });
    add("coin", [](SpritePainter& p) {
        const Vec3 gold(1.0f, 0.76f, 0.12f), dark(0.80f, 0.50f, 0.05f);
        p.Fill([](const Vec2& q) { return P::Circle(q, 0.95f); },
               [&](const Vec2& q) { return Shade(q, dark, 0.95f); });
        // Layers composite in order, each over the last. Scaling the point by 0.6 shades the face
        // with only the middle of the sphere, so it looks flatter than the rim.
        p.Fill([](const Vec2& q) { return P::Circle(q, 0.78f); },
               [&](const Vec2& q) { return Shade(q * 0.6f, gold, 0.95f); });
        p.Fill([](const Vec2& q) { return std::abs(P::Circle(q, 0.6f)) - 0.035f; },
               Color(dark, 0.8f));
        p.Fill([](const Vec2& q) { return P::Polygon(q, Star(0.42f, 0.18f)); }, Color(dark, 0.9f));
    });
    add("skip", shape([](const Vec2& p) {
            const float a = P::Polygon(p, {{-0.85f, 0.55f}, {-0.2f, 0.0f}, {-0.85f, -0.55f}});
            const float b = P::Polygon(p, {{-0.25f, 0.55f}, {0.4f, 0.0f}, {-0.25f, -0.55f}});
            const float bar = P::Box(p - Vec2(0.55f, 0.0f), Vec2(0.11f, 0.55f), 0.04f);
            return P::Union(P::Union(a, b), bar);
        }));
    add("star", shape([](const Vec2& p) { return P::Polygon(p, Star(0.95f, 0.4f)); }));
    add("lock", shape(Lock));
    add("tick", shape([](const Vec2& p) {
            return P::Union(P::Segment(p, {-0.62f, 0.02f}, {-0.2f, -0.45f}, 0.14f),
                            P::Segment(p, {-0.2f, -0.45f}, {0.65f, 0.52f}, 0.14f));
        }));
    add("heart", shape(Heart));
    add("gear", shape(Gear));
    add("gift", [](SpritePainter& p) {
        const Color red(0.90f, 0.22f, 0.32f, 1.0f), ribbon(1.0f, 0.85f, 0.25f, 1.0f);
        p.Fill(
            [](const Vec2& q) { return P::Box(q - Vec2(0.0f, -0.3f), Vec2(0.72f, 0.55f), 0.06f); },
            red);
        p.Fill(
            [](const Vec2& q) { return P::Box(q - Vec2(0.0f, 0.33f), Vec2(0.85f, 0.16f), 0.05f); },
            Color(0.98f, 0.35f, 0.42f, 1.0f));
        // The ribbon comes after the box and lid so that it crosses both.
        p.Fill(
            [](const Vec2& q) { return P::Box(q - Vec2(0.0f, -0.12f), Vec2(0.12f, 0.75f), 0.0f); },
            ribbon);
        p.Fill(
            [](const Vec2& q) {
                return P::Union(P::Circle(q - Vec2(-0.24f, 0.64f), 0.2f),
                                P::Circle(q - Vec2(0.24f, 0.64f), 0.2f));
            },
            ribbon);
    });
    add("flag", [](SpritePainter& p) {
        // A chequered finish flag on a pole.
        const Color dark(0.12f, 0.13f, 0.16f, 1.0f);
        p.Fill(
            [](const Vec2& q) {
                return P::Box(q - Vec2(-0.66f, -0.06f), Vec2(0.07f, 0.9f), 0.04f);
            },
            kWhite);
        p.Fill([](const Vec2& q) { return P::Circle(q - Vec2(-0.66f, 0.86f), 0.11f); }, kWhite);
        const Vec2 centre(0.08f, 0.36f), half(0.64f, 0.44f);
        p.Fill([&](const Vec2& q) { return P::Box(q - centre, half, 0.05f); }, dark);
        p.Fill(
            [&](const Vec2& q) {
                const Vec2 d = q - centre;
                if (P::Box(d, half - Vec2(0.06f), 0.02f) > 0.0f) return 1.0f;
                // Maps the cloth to 5 columns and 3 rows; cells with an even sum are white. The
                // middle gives floor(2.5) = 2 and floor(1.5) = 1, sum 3, so it stays dark. The
                // margin test above leaves a dark border around the squares.
                const int cx = static_cast<int>(std::floor((d.x + half.x) / (2 * half.x) * 5));
                const int cy = static_cast<int>(std::floor((d.y + half.y) / (2 * half.y) * 3));
                return ((cx + cy) & 1) ? 1.0f : -1.0f;
            },
            kWhite);
    });
    add("pause", shape([](const Vec2& p) {
            return P::Union(P::Box(p - Vec2(-0.32f, 0.0f), Vec2(0.18f, 0.75f), 0.07f),
                            P::Box(p - Vec2(0.32f, 0.0f), Vec2(0.18f, 0.75f), 0.07f));
        }));
    add("play", shape([](const Vec2& p) {
            return P::Polygon(p, {{-0.55f, 0.8f}, {0.8f, 0.0f}, {-0.55f, -0.8f}}) + 0.0f;
        }));
    add("arrow_right", shape(Arrow));
    add("arrow_left", shape([](const Vec2& p) { return Arrow(Vec2(-p.x, p.y)); }));
    // Swapping the coordinates turns the shape: the point (0, 0.85) is looked up at (0.85, 0), the
    // tip of the right arrow, so the tip is at the top. Mirrors and swaps keep distances
    // unchanged.
    add("arrow_up", shape([](const Vec2& p) { return Arrow(Vec2(p.y, p.x)); }));
    add("arrow_down", shape([](const Vec2& p) { return Arrow(Vec2(-p.y, p.x)); }));
    add("chevron_right", shape(Chevron));
    add("chevron_left", shape([](const Vec2& p) { return Chevron(Vec2(-p.x, p.y)); }));
    add("close", shape([](const Vec2& p) {
            return P::Union(P::Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f),
                            P::Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f));
        }));
    add("plus", shape([](const Vec2& p) {
            return P::Union(P::Box(p, Vec2(0.75f, 0.15f), 0.05f),
                            P::Box(p, Vec2(0.15f, 0.75f), 0.05f));
        }));
    add("video", shape([](const Vec2& p) {
            const float body = P::Box(p - Vec2(-0.2f, 0.0f), Vec2(0.6f, 0.45f), 0.12f);
            const float lens = P::Polygon(p, {{0.35f, 0.0f}, {0.9f, 0.4f}, {0.9f, -0.4f}});
            const float play = P::Polygon(p, {{-0.35f, 0.22f}, {0.0f, 0.0f}, {-0.35f, -0.22f}});
            // The triangle is subtracted last, leaving a transparent hole in the body rather than
            // a second colour, so tinting still works.
            return P::Subtract(P::Union(body, lens), play);
        }));
    add("speaker", shape(Speaker));
    add("music", shape(Note));
    add("home", shape(Home));
    add("restart", shape(Restart));
}

}  // namespace zelvo::engine
