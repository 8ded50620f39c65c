/*
 * Turns a JSON description into an immutable clip and paints that clip at a given time into a
 * bitmap, purely on the CPU. Parsing checks and fills in values first, because painting divides by
 * the length and by shape durations and indexes the colour list without checking again. A picture
 * depends on the clip, the time and the two text masks passed in, so frames can be painted in any
 * order. Text is rasterised separately into coverage masks, which keeps font work out of the
 * painting. Layers go down back to front: gradient, shapes, title, subtitle, then the fade to
 * black over all of them.
 */
#include "engine/video/VideoClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/ui/Font.h"

namespace zelvo::engine {
namespace {

// The -1 for a character that is no hex digit lets ColorOf tell a bad digit from a real zero.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a hex string or an array of three or four numbers; any other form ends in the throw at
// the bottom. Alpha stays 1 when it is not given, since the loops then write only three
// components. Hex pairs are scaled to 0..1, so "#ff8000" gives 1, 128/255 (about 0.502) and 0.
Color ColorOf(const Json& v, const std::string& where) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            Color c(1.0f);
            bool ok = true;
            for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
                const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
                ok = ok && hi >= 0 && lo >= 0;
                c[static_cast<int>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return c;
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c(1.0f);
        bool ok = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            ok = ok && v[i].is_number();
            // Reading stops at the first element that is not a number, so a bad array gets the
            // AssetError below and not a conversion error from the JSON library.
            if (ok) c[static_cast<int>(i)] = v[i].get<float>();
        }
        if (ok) return c;
    }
    throw AssetError(where + ": expected a colour, \"#rrggbb\" or [r, g, b(, a)]");
}

// Only an absent key gives the fallback. A key that is present with null or text is an error.
float NumberOf(const Json& o, const char* key, float fallback, const std::string& where) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_number()) throw AssetError(where + "/" + key + ": expected a number");
    return o[key].get<float>();
}

Vec2 PointOf(const Json& o, const char* key, Vec2 fallback, const std::string& where) {
    if (!o.contains(key)) return fallback;
    const Json& v = o[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw AssetError(where + "/" + key + ": expected [x, y]");
    return Vec2(v[0].get<float>(), v[1].get<float>());
}

// Rejects misspelt keys, which would otherwise be ignored and leave the default in place without a
// message.
void CheckKeys(const Json& o, std::initializer_list<const char*> allowed,
               const std::string& where) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (std::find_if(allowed.begin(), allowed.end(),
                         [&](const char* k) { return it.key() == k; }) == allowed.end())
            throw AssetError(where + ": unknown key \"" + it.key() + "\"");
    }
}

// Smoothstep: flat at both ends, for example 0.25 gives 0.156 and 0.5 gives 0.5. The clamp matters
// to callers, which pass times from before a fade starts or after it ends and count on getting
// exactly 0 or 1.
float Smooth(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

// Alpha-blends `c` with coverage `a` into the pixel.
void Blend(std::uint8_t* px, const Color& c, float a) {
    if (a <= 0.0f) return;
    a = std::min(1.0f, a);
    // Only the three colour bytes change. White at coverage 0.5 over black gives 127.5, stored as
    // 128.
    for (int k = 0; k < 3; ++k) {
        const float dst = static_cast<float>(px[k]) / 255.0f;
        px[k] = static_cast<std::uint8_t>(std::lround(255.0f * (dst + (c[k] - dst) * a)));
    }
}

// Draws a mask with its top left corner at (x0, y0). Parts outside the picture are skipped, so the
// offset may be negative and the mask larger than the picture, as happens with a long centred
// title.
void BlendMask(Bitmap& out, const VideoClip::TextMask& m, int x0, int y0, const Color& c,
               float alpha) {
    for (int y = 0; y < m.height; ++y) {
        const int py = y0 + y;
        if (py < 0 || py >= out.height) continue;
        for (int x = 0; x < m.width; ++x) {
            const int px = x0 + x;
            if (px < 0 || px >= out.width) continue;
            // Mask coverage, the caller's fade and the colour's own alpha multiply into one blend
            // weight.
            const float cov =
                static_cast<float>(m.coverage[static_cast<std::size_t>(y * m.width + x)]) / 255.0f;
            Blend(out.Pixel(px, py), c, cov * alpha * c.a);
        }
    }
}

}  // namespace

std::shared_ptr<const VideoClip> VideoClip::Parse(const Json& j, const std::string& where) {
    if (!j.is_object()) throw AssetError(where + ": a video clip is a JSON object");
    CheckKeys(j,
              {"length", "width", "height", "fps", "title", "subtitle", "background", "titleColor",
               "shapes"},
              where);
    auto clip = std::make_shared<VideoClip>();
    // The same string prefixes error messages and becomes the path that the field codec saves, so
    // a clip from a file must be parsed with its asset path here.
    clip->path = where;
    const std::string top = where + ": ";
    // The negative fallback makes a missing length fail the same check as a zero or negative one.
    // Length must be read before the shapes, whose "end" defaults to it.
    clip->length = NumberOf(j, "length", -1.0f, top);
    if (clip->length <= 0.0f)
        throw AssetError(where + ": /length: a video needs a length in seconds above 0");
    clip->width = static_cast<int>(NumberOf(j, "width", 320.0f, top));
    clip->height = static_cast<int>(NumberOf(j, "height", 180.0f, top));
    if (clip->width < 8 || clip->height < 8 || clip->width > 2048 || clip->height > 2048)
        throw AssetError(where + ": /width, /height: between 8 and 2048 pixels");
    clip->fps = NumberOf(j, "fps", 30.0f, top);
    if (clip->fps <= 0.0f || clip->fps > 120.0f)
        throw AssetError(where + ": /fps: between 0 and 120");
    for (const char* key : {"title", "subtitle"}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) throw AssetError(top + "/" + key + ": expected text");
        (std::string(key) == "title" ? clip->title : clip->subtitle) = j[key].get<std::string>();
    }
    if (j.contains("titleColor")) clip->titleColor = ColorOf(j["titleColor"], top + "/titleColor");
    if (j.contains("background")) {
        const Json& bg = j["background"];
        // An empty list is refused because Paint needs at least one colour to pick from.
        if (!bg.is_array() || bg.empty())
            throw AssetError(top + "/background: expected an array of colours");
        // A new clip already holds two default colours; without the clear, the file's colours
        // would be appended to them.
        clip->background.clear();
        for (std::size_t i = 0; i < bg.size(); ++i)
            clip->background.push_back(ColorOf(bg[i], top + "/background/" + std::to_string(i)));
    }
    if (j.contains("shapes")) {
        const Json& shapes = j["shapes"];
        if (!shapes.is_array()) throw AssetError(top + "/shapes: expected an array");
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const std::string at = top + "/shapes/" + std::to_string(i);
            const Json& s = shapes[i];
            if (!s.is_object()) throw AssetError(at + ": a shape is an object");
            CheckKeys(
                s, {"kind", "color", "size", "from", "to", "start", "end", "pingPong", "spin"}, at);
            Shape shape;
            // A missing kind, or one that is not text, becomes an empty string and so reaches the
            // error at the end of the chain.
            const std::string kind =
                s.contains("kind") && s["kind"].is_string() ? s["kind"].get<std::string>() : "";
            if (kind == "circle") {
                shape.kind = Shape::Kind::Circle;
            } else if (kind == "ring") {
                shape.kind = Shape::Kind::Ring;
            } else if (kind == "square") {
                shape.kind = Shape::Kind::Square;
            } else if (kind == "triangle") {
                shape.kind = Shape::Kind::Triangle;
            } else {
                throw AssetError(
                    at + "/kind: expected \"circle\", \"ring\", \"square\" or \"triangle\"");
            }
            if (s.contains("color")) shape.color = ColorOf(s["color"], at + "/color");
            shape.size = NumberOf(s, "size", 0.1f, at);
            shape.from = PointOf(s, "from", Vec2(0.5f), at);
            // With no "to" the shape stays at its starting point, so "from" has to be read first.
            shape.to = PointOf(s, "to", shape.from, at);
            shape.start = NumberOf(s, "start", 0.0f, at);
            shape.end = NumberOf(s, "end", clip->length, at);
            // Keeps the duration above zero, since Paint divides by it. A shape that starts at or
            // after the clip's length and gives no "end" is refused here too.
            if (shape.end <= shape.start)
                throw AssetError(at + ": \"end\" must come after \"start\"");
            shape.spin = NumberOf(s, "spin", 0.0f, at);
            if (s.contains("pingPong")) {
                if (!s["pingPong"].is_boolean())
                    throw AssetError(at + "/pingPong: expected true or false");
                shape.pingPong = s["pingPong"].get<bool>();
            }
            clip->shapes.push_back(shape);
        }
    }
    return clip;
}

std::shared_ptr<const VideoClip> VideoClip::Load(const std::string& assetPath) {
    return Parse(detail::ReadAssetJson(assetPath), assetPath);
}

// Works in two passes: the first adds up advances and kerning to size the mask, the second draws
// with the same steps, so the two must stay in line. Empty text gives an empty mask and leaves the
// error string alone; Paint skips a mask of zero width.
VideoClip::TextMask VideoClip::RenderText(const std::string& text, float pixelSize,
                                          const std::string& fontPath, std::string& error) {
    TextMask mask;
    if (text.empty()) return mask;
    auto font = Font::Load(fontPath, error);
    if (!font) return mask;
    // Titles are plain ASCII or Latin-1 text; each byte is a code point.
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, Latin-1 letters above 127 would turn into negative code points
        // without this cast.
        const auto c = static_cast<unsigned char>(text[i]);
        width += font->Advance(c, pixelSize);
        if (i + 1 < text.size())
            width += font->Kerning(c, static_cast<unsigned char>(text[i + 1]), pixelSize);
    }
    const float ascent = font->Ascent(pixelSize);
    // The two extra pixels leave a one pixel margin on each side, matching the pen's start at 1
    // and the baseline at 1 + ascent. A text 57.3 pixels wide gets a mask of 60.
    mask.width = static_cast<int>(std::ceil(width)) + 2;
    mask.height = static_cast<int>(std::ceil(ascent - font->Descent(pixelSize))) + 2;
    mask.coverage.assign(static_cast<std::size_t>(mask.width * mask.height), 0);
    float pen = 1.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const Font::GlyphImage g = font->Render(c, pixelSize);
        const int gx = static_cast<int>(std::lround(pen)) + g.xOffset;
        const int gy = static_cast<int>(std::lround(1.0f + ascent)) + g.yOffset;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                const int mx = gx + x, my = gy + y;
                if (mx < 0 || my < 0 || mx >= mask.width || my >= mask.height) continue;
                auto& dst = mask.coverage[static_cast<std::size_t>(my * mask.width + mx)];
                // Neighbouring glyph boxes can overlap. Taking the larger value keeps the empty
                // corner of one glyph from erasing the edge of the one before, and cannot overflow
                // a byte as a sum could.
                dst = std::max(dst, g.coverage[static_cast<std::size_t>(y * g.width + x)]);
            }
        }
        pen += font->Advance(c, pixelSize);
        if (i + 1 < text.size())
            pen += font->Kerning(c, static_cast<unsigned char>(text[i + 1]), pixelSize);
    }
    return mask;
}

void VideoClip::Paint(float t, Bitmap& out, const TextMask* titleMask,
                      const TextMask* subtitleMask) const {
    if (out.width != width || out.height != height) {
        // Replacing the bitmap would also replace its version, so the count is carried over and
        // the increment at the end still yields a new number.
        const std::uint64_t version = out.version;  // the renderer re-uploads on a change
        out = Bitmap(width, height);
        out.version = version;
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Background: the gradient's colours drift slowly through the list, with a soft wave.
    const std::size_t n = background.size();
    // Runs from 0 to n - 1 over the clip. The bottom colour is one step ahead of the top one and
    // wraps round: with two colours the gradient starts as first to second and ends as second to
    // first.
    const float drift = n > 1 ? t / length * static_cast<float>(n - 1) : 0.0f;
    auto pick = [&](float at) {
        if (n == 1) return background[0];
        // The whole part of the position selects a colour and the fraction mixes in the next one.
        // With three colours, 2.25 is a quarter of the way from the third back to the first.
        const float u = std::fmod(std::max(0.0f, at), static_cast<float>(n));
        const auto i = static_cast<std::size_t>(u) % n;
        return background[i] + (background[(i + 1) % n] - background[i]) * (u - std::floor(u));
    };
    const Color top = pick(drift), bottom = pick(drift + 1.0f);
    // The ripple depends on the column and the time but not on the row, so one sine per column
    // serves the whole frame. It spans one wave across the width and repeats every four seconds.
    std::vector<float> wave(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        wave[static_cast<std::size_t>(x)] =
            0.08f * std::sin(6.2831853f * (static_cast<float>(x) / w + 0.25f * t));
    const Color span = (bottom - top) * 255.0f;
    const Color base = top * 255.0f;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* px = out.Pixel(0, y);
        const float row = static_cast<float>(y) / h;
        for (int x = 0; x < width; ++x, px += 4) {
            // The ripple shifts the row by up to 8 percent of the height, which can leave 0..1
            // near the top and bottom edges.
            const float v = std::clamp(row + wave[static_cast<std::size_t>(x)], 0.0f, 1.0f);
            for (int k = 0; k < 3; ++k)
                px[k] = static_cast<std::uint8_t>(std::clamp(base[k] + span[k] * v, 0.0f, 255.0f) +
                                                  0.5f);
            // Later layers leave the alpha byte as it is, so the finished picture is opaque.
            px[3] = 255;
        }
    }
    // Shapes.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        // A ping-pong shape is drawn for the whole clip; its start and end only set the phase and
        // the time of one crossing.
        if (!s.pingPong && (t < s.start || t > s.end)) continue;
        const float span = s.end - s.start;
        float u = (t - s.start) / span;
        if (s.pingPong) {
            // Folds time into a there-and-back path. With start 0 and end 3, at 4 seconds u is
            // 1.33 and folds to 0.67, so the shape is on its way back.
            const float k = std::fmod(std::fabs(u), 2.0f);
            u = k < 1.0f ? k : 2.0f - k;
        }
        const Vec2 c = (s.from + (s.to - s.from) * Smooth(u)) * Vec2(w, h);
        // The radius pulses by 12 percent either way, and the index shifts the phase so that
        // shapes do not pulse together. Size 0.08 at height 180 is 14.4 pixels, swinging between
        // about 12.7 and 16.1.
        const float r = s.size * h * (1.0f + 0.12f * std::sin(2.0f * t + static_cast<float>(i)));
        const float angle = s.spin * t * 0.017453293f;
        const float ca = std::cos(angle), sa = std::sin(angle);
        // Only a box around the shape is visited. The farthest reach is a square's corner, at 0.85
        // times the square root of 2, about 1.2 radii, so 1.5 covers every kind at any angle. For
        // a shape wholly outside the picture the limits cross and the loops do nothing.
        const int x0 = std::max(0, static_cast<int>(c.x - r * 1.5f) - 1);
        const int x1 = std::min(width - 1, static_cast<int>(c.x + r * 1.5f) + 1);
        const int y0 = std::max(0, static_cast<int>(c.y - r * 1.5f) - 1);
        const int y1 = std::min(height - 1, static_cast<int>(c.y + r * 1.5f) + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - c.x,
                            dy = static_cast<float>(y) + 0.5f - c.y;
                // Turns the pixel back by the angle, so the edge formulas can assume an unrotated
                // shape. As y grows downwards, a positive spin looks clockwise.
                const float lx = dx * ca + dy * sa, ly = -dx * sa + dy * ca;
                float edge;  // signed distance to the shape's edge, negative inside
                switch (s.kind) {
                    case Shape::Kind::Circle:
                        edge = std::sqrt(dx * dx + dy * dy) - r;
                        break;
                    case Shape::Kind::Ring:
                        // Distance from a circle at 0.8 radii, less half the band's thickness: the
                        // ring fills 0.6 to 1.0 radii.
                        edge = std::fabs(std::sqrt(dx * dx + dy * dy) - r * 0.8f) - r * 0.2f;
                        break;
                    case Shape::Kind::Square:
                        edge = std::max(std::fabs(lx), std::fabs(ly)) - r * 0.85f;
                        break;
                    case Shape::Kind::Triangle:
                    default: {
                        // Equilateral, pointing up: the largest distance past its three sides.
                        const float e1 = ly - r * 0.5f;
                        // Each side lies half a radius from the centre, which puts the corners one
                        // radius out. At the top corner (0, -r) this gives 0.5r - 0.5r = 0,
                        // exactly on the edge.
                        const float e2 = 0.866f * lx - 0.5f * ly - r * 0.5f;
                        const float e3 = -0.866f * lx - 0.5f * ly - r * 0.5f;
                        edge = std::max(e1, std::max(e2, e3));
                        break;
                    }
                }
                // Softens the edge over one pixel: half a pixel inside is full coverage, on the
                // edge one half, half a pixel outside none.
                Blend(out.Pixel(x, y), s.color, std::clamp(0.5f - edge, 0.0f, 1.0f) * s.color.a);
            }
        }
    }
    // The title fades in, rises a little, and fades out at the end.
    const float in = Smooth((t - 0.3f) / 0.7f), outFade = Smooth((length - t) / 0.6f);
    // The title starts to appear at 0.3 seconds, is full at 1.0 and begins to fade 0.6 seconds
    // before the end. Multiplying lets both fades act at once in a very short clip.
    const float titleAlpha = in * outFade;
    if (titleMask && titleMask->width > 0) {
        const int x = (width - titleMask->width) / 2;
        // The mask is centred at 42 percent of the height and starts up to 8 pixels lower, rising
        // as it fades in.
        const int y = static_cast<int>(h * 0.42f - static_cast<float>(titleMask->height) * 0.5f +
                                       (1.0f - in) * 8.0f);
        // The shadow goes first, so that the title covers it except for the two pixel offset.
        BlendMask(out, *titleMask, x + 2, y + 2, Color(0, 0, 0, 0.35f), titleAlpha);
        BlendMask(out, *titleMask, x, y, titleColor, titleAlpha);
    }
    if (subtitleMask && subtitleMask->width > 0) {
        // The subtitle follows half a second after the title but shares its fade-out, so both
        // leave together.
        const float subAlpha = Smooth((t - 0.8f) / 0.7f) * outFade;
        const int x = (width - subtitleMask->width) / 2;
        const int y = static_cast<int>(h * 0.62f);
        BlendMask(out, *subtitleMask, x, y, titleColor, subAlpha * 0.9f);
    }
    // Black fades at both ends.
    const float fade = std::min(Smooth(t / 0.3f), Smooth((length - t) / 0.3f));
    // Runs last so that text and shapes darken with the background, and is skipped for the frames
    // at full brightness.
    if (fade < 1.0f) {
        for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
            for (int k = 0; k < 3; ++k)
                out.rgba[i + k] =
                    static_cast<std::uint8_t>(static_cast<float>(out.rgba[i + k]) * fade);
        }
    }
    ++out.version;
}

void FieldCodec<VideoClipPtr>::Load(VideoClipPtr& v, const Json& j, LoadContext&) {
    detail::LoadAssetByPath(v, j, "a video file path or null", &VideoClip::Load);
}

// No clip is saved as JSON null; otherwise just the path is written, not the clip's contents.
Json FieldCodec<VideoClipPtr>::Save(const VideoClipPtr& v) { return v ? Json(v->path) : Json(); }

}  // namespace zelvo::engine
