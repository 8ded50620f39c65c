/*
 * Paints the shop's ball pictures by shading a sphere point by point. Static initialisation
 * registers a painter per ball; when the atlas runs one, it takes that ball's look and colour from
 * the JSON list and passes them to PaintLook. There each look picks a base colour from the point's
 * longitude and latitude, and Lit or Metal shades it by the normal. The JSON is read on first
 * painting, so later changes to it need a restart.
 */
#include "game/shop/BallIcons.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"

namespace zelvo::game {

namespace {
using engine::Color;
using engine::SpritePainter;
using engine::Vec2;
using engine::Vec3;
using P = SpritePainter;

// Slightly under 1, which leaves a margin between the ball and the picture's edge.
constexpr float kRadius = 0.94f;
constexpr float kPi = 3.14159265f;

// Splits 0xRRGGBB into three channels from 0 to 1: 0xb48ae0 becomes 180, 138 and 224, each over
// 255.
Vec3 Hex(unsigned rgb) {
    return Vec3(float((rgb >> 16) & 0xff), float((rgb >> 8) & 0xff), float(rgb & 0xff)) / 255.0f;
}

// A point of the ball's surface seen from the front: its normal and, on a ball turned a
// little towards the viewer so that patterns read as 3-D, its longitude and latitude.
struct Surface {
    Vec3 n;
    float lon = 0.0f;  // -pi .. pi
    float lat = 0.0f;  // -pi/2 .. pi/2
};

// Takes a picture point to the front of the sphere. The height z follows from x² + y² + z² = 1,
// and the max keeps the root valid for points just outside the rim. The normal stays untilted, so
// the light does not move with the pattern.
Surface At(const Vec2& q) {
    const Vec2 p = q / kRadius;
    Surface s;
    s.n = Vec3(p, std::sqrt(std::max(0.0f, 1.0f - glm::dot(p, p))));
    const float tilt = glm::radians(-22.0f);  // top towards the viewer
    // Turns the normal about the x axis for the pattern only. The picture's centre, (0, 0, 1),
    // becomes a y of about 0.37, which is latitude 22 degrees, so the equator appears below the
    // middle.
    const Vec3 t(s.n.x, s.n.y * std::cos(tilt) - s.n.z * std::sin(tilt),
                 s.n.y * std::sin(tilt) + s.n.z * std::cos(tilt));
    // Rounding can push the value just past 1, where asin would give NaN.
    s.lat = std::asin(glm::clamp(t.y, -1.0f, 1.0f));
    s.lon = std::atan2(t.x, t.z);
    return s;
}

// Points from the ball towards the light, which is why Specular negates it to get the incoming
// ray.
const Vec3 kLight = glm::normalize(Vec3(-0.45f, 0.55f, 0.7f));

float Specular(const Vec3& n, float power) {
    // The viewer looks from +z, so the highlight peaks where the mirrored light ray points that
    // way. A higher power makes it smaller and harder.
    return std::pow(std::max(0.0f, glm::dot(glm::reflect(-kLight, n), Vec3(0, 0, 1))), power);
}

// Matte plastic lit from the upper left.
Color Lit(const Vec3& base, const Vec3& n, float shine = 0.5f) {
    const float diffuse = std::max(0.0f, glm::dot(n, kLight));
    // The two weights add up to 1.1 where the surface faces the light, and the highlight comes on
    // top, so the result is capped at 1 below.
    const Vec3 c = base * (0.32f + 0.78f * diffuse) + Vec3(shine * Specular(n, 24.0f));
    return Color(glm::min(c, Vec3(1.0f)), 1.0f);
}

// Polished metal: a dark ground and a bright sky reflected, and a hard highlight.
Color Metal(const Vec3& tint, const Vec3& n) {
    const Vec3 r = glm::reflect(Vec3(0, 0, -1), n);
    // The height of the reflected view ray chooses between ground and sky; the narrow range from
    // -0.15 to 0.25 blends them into a soft horizon.
    const float sky = glm::smoothstep(-0.15f, 0.25f, r.y);
    const Vec3 env = glm::mix(tint * 0.28f, glm::mix(tint, Vec3(1.0f), 0.35f), sky);
    const float diffuse = std::max(0.0f, glm::dot(n, kLight));
    const Vec3 c = env * (0.55f + 0.5f * diffuse) + Vec3(0.9f * Specular(n, 60.0f));
    return Color(glm::min(c, Vec3(1.0f)), 1.0f);
}

// Stays in 0 to 1 for negative input as well: -0.25 gives 0.75. The chevrons need this in the
// southern half, where latitudes are negative.
float Fract(float x) { return x - std::floor(x); }

using Look = std::function<Color(const Vec2&, const Surface&)>;

// Hands the look both the flat picture point and the surface point, as some marks lie on the
// picture and others follow the sphere.
void Ball(SpritePainter& p, const Look& look) {
    p.Fill([](const Vec2& q) { return P::Circle(q, kRadius); },
           [&](const Vec2& q) { return look(q, At(q)); });
}

// The case numbers are indices into kLooks, so a new look has to be added at the same place in
// both. A number without its own case is painted as gold.
void PaintLook(int look, const Vec3& c, SpritePainter& p) {
    switch (look) {
        case 0:  // Cherry: plain and glossy
            Ball(p, [c](const Vec2&, const Surface& s) { return Lit(c, s.n, 0.7f); });
            break;
        case 1:  // Ocean: a white band round the middle
            Ball(p, [c](const Vec2&, const Surface& s) {
                // The latitude is in radians, so the band reaches about 11 degrees to each side of
                // the equator.
                return Lit(std::abs(s.lat) < 0.2f ? Hex(0xf5f5f5) : c, s.n);
            });
            break;
        case 2:  // Lime: checkers
            Ball(p, [c](const Vec2&, const Surface& s) {
                // Eight columns by six rows, coloured by the parity of their sum. The column count
                // has to be even, or two equal squares would meet at the seam at the back.
                // Longitude 0 and latitude 0 give 4 + 3 = 7, which is odd and takes the ball's
                // colour.
                const int a = int(std::floor((s.lon + kPi) / (2 * kPi) * 8.0f));
                const int b = int(std::floor((s.lat + kPi / 2) / kPi * 6.0f));
                return Lit((a + b) % 2 ? c : Hex(0xe8ffe0), s.n);
            });
            break;
        case 3:  // Beach: gores from pole to pole, white caps
            Ball(p, [c](const Vec2&, const Surface& s) {
                // The caps begin at about 72 degrees and hide the points where the six gores meet.
                const bool cap = std::abs(s.lat) > 1.25f;
                const int gore = int(std::floor((s.lon + kPi) / (2 * kPi) * 6.0f));
                return Lit(cap || gore % 2 ? Hex(0xffffff) : c, s.n);
            });
            break;
        case 4: {  // Saturn: banded and ringed
            const auto ring = [](const Vec2& q) {
                // Stretching y by 3.2 before the circle test flattens the circle to an ellipse,
                // 0.86 by about 0.27, tilted by the rotation. The absolute value then leaves a
                // band along it.
                const Vec2 e = P::Rotate(q, -15.0f) * Vec2(1.0f, 3.2f);
                return std::abs(P::Circle(e, 0.86f)) - 0.09f;
            };
            p.Fill(ring, Color(Hex(0xb48ae0), 1.0f));  // the far side, behind the ball
            p.Fill([](const Vec2& q) { return P::Circle(q, 0.7f); },
                   [c](const Vec2& q) {
                       // This ball has radius 0.7 to make room for the ring. Scaling the point
                       // takes its rim to kRadius, so At still sees a whole sphere.
                       const Surface s = At(q * (kRadius / 0.7f));
                       const float band =
                           0.5f + 0.5f * std::sin(s.lat * 9.0f + std::sin(s.lon * 2.0f));
                       return Lit(glm::mix(c, Hex(0xf0c9ff), band * 0.7f), s.n);
                   });
            // The near side of the ring crosses in front of the ball.
            p.Fill([ring](const Vec2& q) { return P::Intersect(ring(q), P::Rotate(q, -15.0f).y); },
                   Color(Hex(0xe9d7ff), 1.0f));
            break;
        }
        case 5:  // Tiger: wavy dark stripes
            Ball(p, [c](const Vec2&, const Surface& s) {
                // Seven waves run round the ball, and the inner sine shifts them with latitude so
                // that the stripes wriggle. The threshold of 0.45 keeps the dark stripes narrower
                // than the gaps.
                const float w = std::sin(s.lon * 7.0f + std::sin(s.lat * 5.0f) * 0.8f);
                return Lit(w > 0.45f ? Hex(0x2a1a10) : c, s.n);
            });
            break;
        case 6:  // Crystal: flat facets with bright edges
            Ball(p, [c](const Vec2&, const Surface& s) {
                // The whole part of `fu` and `fv` names the facet and the fraction the place
                // inside it. Longitude 0 gives `fu` 4, whose facet centre is at 4.5 / 8 of the
                // turn, or 22.5 degrees.
                const float fu = (s.lon + kPi) / (2 * kPi) * 8.0f;
                const float fv = (s.lat + kPi / 2) / kPi * 5.0f;
                const float lon = (std::floor(fu) + 0.5f) / 8.0f * 2 * kPi - kPi;
                const float lat = (std::floor(fv) + 0.5f) / 5.0f * kPi - kPi / 2;
                const Vec3 facet(std::cos(lat) * std::sin(lon), std::sin(lat),
                                 std::cos(lat) * std::cos(lon));
                // Leaning 70% towards the facet's centre normal makes each facet look almost flat;
                // the remainder keeps some of the ball's roundness.
                const Vec3 n = glm::normalize(glm::mix(s.n, facet, 0.7f));
                const Color lit = Lit(c, n, 0.9f);
                // The distance to the nearest facet border, as a fraction of the facet: 0 on the
                // border, 0.5 at the centre. The glow has faded out by 0.08.
                const float edge = std::min(std::min(Fract(fu), 1 - Fract(fu)),
                                            std::min(Fract(fv), 1 - Fract(fv)));
                const float glow = 1.0f - glm::smoothstep(0.0f, 0.08f, edge);
                return glm::mix(lit, Color(0.85f, 1.0f, 1.0f, 1.0f), glow * 0.8f);
            });
            break;
        case 7:  // Candy: chevrons
            Ball(p, [c](const Vec2&, const Surface& s) {
                // Using the absolute longitude mirrors the slanted stripes about the front
                // meridian, where they meet in a point.
                const float t = (s.lat + std::abs(s.lon) * 0.35f) * 2.2f;
                return Lit(Fract(t) < 0.5f ? c : Hex(0xffffff), s.n, 0.8f);
            });
            break;
        case 8:  // Pearl: white with a rosy and bluish sheen
            // Ignores the colour from the list: the sheen runs from warm white on the left to
            // bluish on the right.
            Ball(p, [](const Vec2&, const Surface& s) {
                const Vec3 sheen = glm::mix(Hex(0xfff2ea), Hex(0xd9e6ff), 0.5f + 0.5f * s.n.x);
                return Lit(sheen * 1.05f, s.n, 0.9f);
            });
            break;
        case 9:  // Eight: black with its white disc
            Ball(p, [c](const Vec2& q, const Surface& s) {
                // The disc is measured in picture coordinates, so it stays a true circle and does
                // not follow the pattern's tilt.
                const Vec2 d = q - Vec2(0.12f, 0.1f);
                if (glm::length(d) < 0.34f) {
                    // The figure is the outline of two circles, the upper one a little smaller;
                    // the 0.04 test below makes the strokes 0.08 wide.
                    const float eight = std::min(std::abs(P::Circle(d - Vec2(0, 0.1f), 0.085f)),
                                                 std::abs(P::Circle(d + Vec2(0, 0.1f), 0.1f)));
                    return Lit(eight < 0.04f ? Hex(0x18181c) : Hex(0xffffff), s.n, 0.9f);
                }
                return Lit(c, s.n, 0.9f);
            });
            break;
        case 10:  // Steel: brushed metal with two rings
            Ball(p, [c](const Vec2&, const Surface& s) {
                // One ring is the equator. The sine is near 0 at the front and the back meridian
                // alike, so the other ring runs through both poles.
                const bool ring = std::abs(s.lat) < 0.09f || std::abs(std::sin(s.lon)) < 0.09f;
                return ring ? Lit(Hex(0x40444c), s.n, 0.6f) : Metal(c, s.n);
            });
            break;
        default:  // Gold: polished, with a pale band
            Ball(p, [c](const Vec2&, const Surface& s) {
                return std::abs(s.lat) < 0.09f ? Metal(Hex(0xfff0b0), s.n) : Metal(c, s.n);
            });
            break;
    }
}

// The looks by name, in the order of the cases above.
const char* const kLooks[] = {"plain", "band",    "checker", "bands", "planet", "segments",
                              "gem",   "chevron", "pearl",   "eight", "rings",  "gold"};

// The defaults, a plain grey ball, are also what a ball beyond the end of the list gets.
struct Entry {
    int look = 0;
    Vec3 colour{0.6f};
};

// The shop's balls from assets/shop_balls.json, read once when the atlas first paints them.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> list;
        const std::string path = engine::Engine::Current().AssetPath("shop_balls.json");
        std::ifstream file(path);
        // With exceptions off, a file that is absent or malformed gives a discarded value, which
        // fails the is_object test below.
        const nlohmann::json data = nlohmann::json::parse(file, nullptr, false);
        if (!data.is_object() || !data.contains("balls") || !data["balls"].is_array()) {
            spdlog::error("{}: no \"balls\" list, so the ball pictures are plain grey", path);
            return list;
        }
        for (const auto& ball : data["balls"]) {
            Entry e;
            const std::string look = ball.value("look", "");
            const std::string colour = ball.value("colour", "");
            int found = -1;
            for (int k = 0; k < static_cast<int>(std::size(kLooks)); ++k) {
                if (look == kLooks[k]) found = k;
            }
            float rgba[4] = {0.6f, 0.6f, 0.6f, 1.0f};
            if (found < 0 || !engine::TextureLibrary::ParseColor(colour, rgba)) {
                spdlog::error("{}: ball {} has look \"{}\" and colour \"{}\"; its picture is plain",
                              path, list.size(), look, colour);
            }
            // An unknown look becomes 0, the plain one. The entry is still added, because the
            // painters find balls by position and a skipped one would shift those after it.
            e.look = std::max(found, 0);
            e.colour = Vec3(rgba[0], rgba[1], rgba[2]);
            list.push_back(e);
        }
        return list;
    }();
    return entries;
}

[[maybe_unused]] const bool kRegistered = [] {
    for (int i = 0; i < BallIcons::kCount; ++i) {
        engine::SpriteAtlas::Register(BallIcons::Name(i), [i](SpritePainter& p) {
            // Fetched while painting and not at registration, because the asset path comes from
            // the current engine, which static initialisation cannot count on.
            const auto& entries = Entries();
            const Entry e = i < static_cast<int>(entries.size()) ? entries[i] : Entry{};
            PaintLook(e.look, e.colour, p);
        });
    }
    return true;
}();
}  // namespace

}  // namespace zelvo::game
