/*
 * Draws small textures from text descriptions by evaluating a pattern's colour function at every
 * pixel. TextureLibrary::Get looks a description up in a cache shared by all threads and calls
 * Build on a miss. Build splits the text, finds the pattern in the AllPatterns table, lays the
 * given parameters over the defaults, checks them all and only then draws. The table drives the
 * drawing, the accepted parameter names and the list of known patterns in error messages, so
 * adding an entry there is enough to add a pattern.
 */
#include "engine/render/TextureLibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "engine/core/Description.h"
#include "engine/math/Math.h"

namespace zelvo::engine {
namespace {

using Params = std::map<std::string, std::string>;

// `params` doubles as the list of accepted keys, to which Build adds `size` for every pattern.
// `tiling` sets both the default size and whether the bitmap repeats, so a tiling texel function
// should join up at opposite edges.
struct Pattern {
    const char* name;
    std::vector<std::pair<const char*, const char*>> params;  // name, default text
    bool tiling;
    // Colour of the texel at (u, v) in 0..1 (v downwards), as rgba 0..1.
    std::function<Vec4(float u, float v, const std::function<float(const char*)>& num,
                       const std::function<Vec4(const char*)>& col)>
        texel;
};

// Eases from 0 at e0 to 1 at e1 and stays flat outside; the two edges must differ. One minus a
// second call gives a falling edge, which is how the patterns below build bands.
float Smooth(float e0, float e1, float x) {
    const float t = math::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Value noise that tiles with period `period` cells.
float TiledNoise(float x, float y, int period, std::uint32_t seed) {
    auto hash = [&](int ix, int iy) {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // period 8, -1 becomes 7 and 8 becomes 0. Cells past one edge thus reuse the values of the
        // opposite edge, which makes the noise tile.
        ix = ((ix % period) + period) % period;
        iy = ((iy % period) + period) % period;
        std::uint32_t h = static_cast<std::uint32_t>(ix) * 374761393u +
                          static_cast<std::uint32_t>(iy) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        // Keeps 24 bits, as many as a float holds exactly, and scales them to 0..1.
        return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
    };
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // Eased weights have zero slope at the cell borders, so the grid does not show as creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1),
                d = hash(ix + 1, iy + 1);
    return math::LerpUnclamped(math::LerpUnclamped(a, b, sx), math::LerpUnclamped(c, d, sx), sy);
}

// Built on the first call and constant afterwards. C++ makes that first initialisation
// thread-safe, so Patterns can read the table without Get's lock.
const std::vector<Pattern>& AllPatterns() {
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> p;
        p.push_back({"white", {}, true, [](float, float, auto&, auto&) { return Vec4(1); }});
        p.push_back({"checker",
                     {{"cells", "8"}, {"a", "#ffffff"}, {"b", "#c8c8c8"}},
                     true,
                     [](float u, float v, auto& num, auto& col) {
                         // The sum's lowest bit picks the colour: with 8 cells, (0.3, 0.1) falls
                         // in cell (2, 0), which is even and gives `a`.
                         const int n = std::max(1, static_cast<int>(num("cells")));
                         const int cx = static_cast<int>(u * n), cy = static_cast<int>(v * n);
                         return ((cx + cy) & 1) ? col("b") : col("a");
                     }});
        p.push_back({"stripes",
                     {{"count", "8"}, {"a", "#ffffff"}, {"b", "#c8c8c8"}, {"angle", "0"}},
                     true,
                     [](float u, float v, auto& num, auto& col) {
                         // Only 0/45/90-degree families tile; other angles are snapped.
                         const float angle = num("angle");
                         // The mask folds angles that differ by half a turn together: 180 gives 4,
                         // then 0, and -45 gives -1, then 3, the same as 135. An angle of 30
                         // rounds to the 45-degree family.
                         const int step = static_cast<int>(std::lround(angle / 45.0f)) & 3;
                         const float t = step == 0 ? u : step == 2 ? v : step == 1 ? u + v : u - v;
                         // A whole number of stripes makes the pattern meet itself at the edges.
                         // In the diagonal u - v case the value can be negative, and floor still
                         // yields a fraction from 0 to 1.
                         const float x = t * std::max(1.0f, std::round(num("count")));
                         const float f = x - std::floor(x);
                         const float w = 0.04f;  // soft edge, in stripe widths
                         // Each period is `a` in its first half and `b` in its second, with soft
                         // edges around 0.5 and just before 1.
                         const float m =
                             Smooth(0.5f - w, 0.5f + w, f) * (1 - Smooth(1 - w, 1.0f, f));
                         return math::Lerp(col("a"), col("b"), m);
                     }});
        p.push_back({"grid",
                     {{"cells", "8"}, {"line", "0.06"}, {"a", "#ffffff"}, {"b", "#b0b0b0"}},
                     true,
                     [](float u, float v, auto& num, auto& col) {
                         const float n = std::max(1.0f, std::round(num("cells")));
                         // Halved because distance is measured from the middle of a line to one
                         // side. The default 0.06 gives 0.03, so the line colour `b` fades into
                         // `a` between 0.018 and 0.042 of a cell.
                         const float line = num("line") * 0.5f;
                         auto dist = [&](float t) {
                             const float f = t * n - std::floor(t * n);
                             return std::min(f, 1 - f);
                         };
                         const float d = std::min(dist(u), dist(v));
                         return math::Lerp(col("b"), col("a"), Smooth(line * 0.6f, line * 1.4f, d));
                     }});
        p.push_back(
            {"noise",
             {{"scale", "8"}, {"octaves", "4"}, {"seed", "1"}, {"a", "#ffffff"}, {"b", "#b4b4b4"}},
             true,
             [](float u, float v, auto& num, auto& col) {
                 const int scale = std::max(1, static_cast<int>(num("scale")));
                 // Build lets values up to 16 through, but anything above 8 is drawn as 8, which
                 // also keeps the shift below small.
                 const int octaves = std::clamp(static_cast<int>(num("octaves")), 1, 8);
                 const auto seed = static_cast<std::uint32_t>(num("seed"));
                 float sum = 0, amp = 0.5f, norm = 0;
                 for (int o = 0; o < octaves; ++o) {
                     // Each octave doubles both frequency and period, 8, 16, 32, 64 with the
                     // defaults, so each one tiles by itself and so does the sum. Adding `o` to
                     // the seed keeps the octaves from repeating one another's values.
                     const int period = scale << o;
                     sum += amp * TiledNoise(u * period, v * period, period, seed + o);
                     norm += amp;
                     amp *= 0.5f;
                 }
                 // Dividing by the summed weights, 0.9375 for four octaves, brings the result back
                 // to 0..1.
                 return math::Lerp(col("a"), col("b"), sum / norm);
             }});
        p.push_back({"chevron",
                     {{"count", "4"}, {"a", "#ffffff"}, {"b", "#ffcc00"}},
                     true,
                     [](float u, float v, auto& num, auto& col) {
                         const float n = std::max(1.0f, std::round(num("count")));
                         // v runs down the bitmap; arrows point to +v of the mesh (up).
                         const float t = (1.0f - v) * n + std::abs(u - 0.5f);
                         const float f = t - std::floor(t);
                         const float m = Smooth(0.05f, 0.1f, f) * (1 - Smooth(0.45f, 0.5f, f));
                         return math::Lerp(col("a"), col("b"), m);
                     }});
        // 0 at the centre, 1 at the middle of each side and about 1.41 in the corners, so a
        // pattern that ends at 1 leaves the corners clear.
        auto radial = [](float u, float v) {
            return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
        };
        p.push_back({"soft", {}, false, [radial](float u, float v, auto&, auto&) {
                         const float r = radial(u, v);
                         // The bell curve alone would still be about 0.018 at radius 1 and show
                         // the quad's outline; the second factor brings it to exactly 0 there.
                         const float a = std::exp(-r * r * 4.0f) * (1 - Smooth(0.85f, 1.0f, r));
                         return Vec4(1, 1, 1, a);
                     }});
        p.push_back({"spark", {}, false, [radial](float u, float v, auto&, auto&) {
                         const float x = std::abs(u - 0.5f) * 2, y = std::abs(v - 0.5f) * 2;
                         const float r = radial(u, v);
                         // Each ray is thin across and fades linearly to its tips. The larger of
                         // the two is taken so they do not add up where they cross, but the core
                         // does add to them, hence the clamp below.
                         const float rays =
                             std::max(std::exp(-x * 18) * (1 - y), std::exp(-y * 18) * (1 - x));
                         const float core = std::exp(-r * r * 16.0f);
                         return Vec4(1, 1, 1, math::Clamp01(rays + core));
                     }});
        p.push_back({"ring", {}, false, [radial](float u, float v, auto&, auto&) {
                         const float r = radial(u, v);
                         return Vec4(1, 1, 1, std::exp(-(r - 0.75f) * (r - 0.75f) * 60.0f));
                     }});
        p.push_back({"streak", {}, false, [](float u, float v, auto&, auto&) {
                         const float x = (u - 0.5f) * 2, y = (v - 0.5f) * 2;
                         // Narrow across u and stretched along v, reaching 0 at both ends.
                         const float a = std::exp(-x * x * 12.0f) * (1 - y * y);
                         return Vec4(1, 1, 1, math::Clamp01(a));
                     }});
        // Across a ribbon (v): a bright core fading to clear edges; the same all along (u).
        p.push_back(
            {"band", {}, false, [](float, float v, auto&, auto&) {
                 const float y = (v - 0.5f) * 2;
                 // The weights add up to 1 on the middle line. The wide bell still has about 0.027
                 // left at the edge, which the last factor removes.
                 const float a = 0.55f * std::exp(-y * y * 3.0f) + 0.45f * std::exp(-y * y * 18.0f);
                 return Vec4(1, 1, 1, math::Clamp01(a) * (1 - Smooth(0.8f, 1.0f, std::abs(y))));
             }});
        p.push_back({"blob", {}, false, [radial](float u, float v, auto&, auto&) {
                         const float r = radial(u, v);
                         return Vec4(0, 0, 0, 1 - Smooth(0.2f, 1.0f, r));
                     }});
        return p;
    }();
    return patterns;
}

BitmapPtr Build(const std::string& description, std::string& error) {
    std::string name;
    std::vector<Description::Item> items;
    Description::Split(description, name, items);
    const Pattern* pattern = nullptr;
    for (const Pattern& p : AllPatterns()) {
        if (name == p.name) pattern = &p;
    }
    if (!pattern) {
        std::string known;
        for (const Pattern& p : AllPatterns())
            known += (known.empty() ? "" : ", ") + std::string(p.name);
        error = "texture \"" + description + "\": unknown pattern \"" + name +
                "\" (known: " + known + ")";
        return nullptr;
    }
    Params values;
    // Defaults go in first, so a key not yet in the map is one this pattern does not take. If a
    // key is given twice, the later value wins.
    for (const auto& [k, v] : pattern->params) values[k] = v;
    values["size"] = pattern->tiling ? "256" : "64";
    for (const Description::Item& item : items) {
        if (!values.count(item.key)) {
            error = "texture \"" + description + "\": " + pattern->name + " has no parameter \"" +
                    item.key + "\"";
            return nullptr;
        }
        values[item.key] = item.value;
    }
    // Check every parameter before drawing, so a bad one is reported by name.
    std::map<std::string, float> numbers;
    std::map<std::string, Vec4> colors;
    for (const auto& [key, text] : values) {
        // The text decides the kind, not the parameter: a leading # makes it a colour, anything
        // else must be a number.
        if (!text.empty() && text[0] == '#') {
            float c[4];
            if (!TextureLibrary::ParseColor(text, c)) {
                error = "texture \"" + description + "\": " + key +
                        " is not a colour #rrggbb[aa]: \"" + text + "\"";
                return nullptr;
            }
            colors[key] = Vec4(c[0], c[1], c[2], c[3]);
            continue;
        }
        float v = 0;
        if (!Description::Number(text, v)) {
            error =
                "texture \"" + description + "\": " + key + " needs a number, got \"" + text + "\"";
            return nullptr;
        }
        // Cell, stripe and octave counts are loops over the picture: bound them, and every
        // other number too, so a description cannot ask for billions of steps.
        const bool count = key == "cells" || key == "count" || key == "octaves";
        const float low = count ? 1.0f : -100000.0f;
        const float high = key == "octaves" ? 16.0f : count ? 1024.0f : 100000.0f;
        if (v < low || v > high) {
            error = "texture \"" + description + "\": " + key + " must be " +
                    std::to_string(static_cast<int>(low)) + " to " +
                    std::to_string(static_cast<int>(high)) + ", got " + text;
            return nullptr;
        }
        numbers[key] = v;
    }
    // A size written as a colour is not among the numbers, so it counts as 0 and fails the range
    // check.
    const float sizeValue = numbers.count("size") ? numbers["size"] : 0.0f;
    if (sizeValue < 8 || sizeValue > 2048) {
        error = "texture \"" + description + "\": size must be 8 to 2048 pixels";
        return nullptr;
    }
    const int size = static_cast<int>(sizeValue);
    // Both lookups have fallbacks, 0 for a number and opaque white for a colour, so a texel
    // function may ask for any name.
    auto num = [&](const char* k) { return numbers.count(k) ? numbers[k] : 0.0f; };
    auto col = [&](const char* k) { return colors.count(k) ? colors[k] : Vec4(1); };
    const std::function<float(const char*)> numFn = num;
    const std::function<Vec4(const char*)> colFn = col;
    // `white` is the same everywhere, so 4 by 4 pixels do, though its size parameter is still
    // checked.
    auto bitmap = std::make_shared<Bitmap>(pattern->name == std::string("white") ? 4 : size,
                                           pattern->name == std::string("white") ? 4 : size);
    bitmap->repeat = pattern->tiling;
    bitmap->linearFilter = true;
    for (int y = 0; y < bitmap->height; ++y) {
        for (int x = 0; x < bitmap->width; ++x) {
            // Samples at pixel centres, so u and v stay strictly between 0 and 1 and opposite
            // edges lie one pixel step apart when the texture repeats.
            const Vec4 c = pattern->texel((x + 0.5f) / bitmap->width, (y + 0.5f) / bitmap->height,
                                          numFn, colFn);
            std::uint8_t* px = bitmap->Pixel(x, y);
            for (int i = 0; i < 4; ++i) {
                // Clamped before the conversion, as a value outside 0..255 would wrap in a byte;
                // 0.5 becomes 128.
                px[i] = static_cast<std::uint8_t>(std::lround(math::Clamp01(c[i]) * 255.0f));
            }
        }
    }
    return bitmap;
}

}  // namespace

// Takes 7 or 9 characters, and alpha is 1 unless the longer form sets it. For example, #ff8000
// gives 1, about 0.502, 0 and 1. On failure `out` may already be partly written.
bool TextureLibrary::ParseColor(const std::string& text, float out[4]) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    out[3] = 1.0f;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data() + 1 + i, text.data() + 3 + i, value, 16);
        // from_chars stops at the first character that is not a hex digit and still reports
        // success, so for "1g" only the check on `end` catches the bad pair.
        if (ec != std::errc() || end != text.data() + 3 + i) return false;
        out[i / 2] = static_cast<float>(value) / 255.0f;
    }
    return true;
}

// Returns the same shared bitmap for the same text, so a change made through one pointer shows for
// every holder. On failure the result is null and `error`, if given, holds the reason; on success
// `error` is left alone.
BitmapPtr TextureLibrary::Get(const std::string& description, std::string* error) {
    static std::mutex mutex;
    static std::map<std::string, BitmapPtr> cache;
    const std::string key = description.empty() ? "white" : description;
    // Held while drawing as well, so two threads asking for one new texture do not both build it;
    // other callers wait meanwhile.
    const std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string why;
    BitmapPtr bitmap = Build(key, why);
    if (!bitmap) {
        if (error) *error = why;
        return nullptr;
    }
    // Only successes are stored, so a bad description is parsed and reported again on each
    // request. The key is the exact text, and two spellings of one picture take two entries.
    cache.emplace(key, bitmap);
    return bitmap;
}

// Names come out in table order, the same as in Build's message about an unknown pattern.
std::vector<std::string> TextureLibrary::Patterns() {
    std::vector<std::string> out;
    for (const Pattern& p : AllPatterns()) out.emplace_back(p.name);
    return out;
}

}  // namespace zelvo::engine
