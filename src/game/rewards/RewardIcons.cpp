/*
 * Draws the reward panels' pictures from signed distance shapes, negative inside, in a square of
 * about -1 to 1 with y pointing up. Static initialisation registers one painter per name, and the
 * atlas calls it when it needs the picture. Within a painter the fills stack in order, so outlines
 * and backgrounds have to come before the details on top of them.
 */
#include "game/rewards/RewardIcons.h"

#include <cmath>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"

namespace zelvo::game {
namespace {

using engine::Color;
using engine::SpritePainter;
using engine::Vec2;
using P = SpritePainter;

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kGold(1.0f, 0.82f, 0.2f, 1.0f);
const Color kGoldDark(0.78f, 0.5f, 0.06f, 1.0f);
const Color kRed(0.9f, 0.22f, 0.32f, 1.0f);

// A drop pointing down: a round head with a tip below it.
float Pointer(const Vec2& p) {
    // The head's centre is at y 0.3. At y 0.1 it is about 0.51 wide to each side, so the
    // triangle's upper corners at 0.5 lie just inside it and the union has no notch.
    const float head = P::Circle(p - Vec2(0.0f, 0.3f), 0.55f);
    const float tip = P::Polygon(p, {{-0.5f, 0.1f}, {0.0f, -0.92f}, {0.5f, 0.1f}});
    return P::Union(head, tip);
}

// The initialiser exists for its side effect; the value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    engine::SpriteAtlas::Register(RewardIcons::kPointer, [](SpritePainter& p) {
        p.Fill([](const Vec2& q) { return Pointer(q); }, kGoldDark);
        // Scaling the sample point by 1.18 shrinks the shape by the same factor: the tip moves
        // from -0.92 to about -0.78, and the dark fill below shows as a rim.
        p.Fill([](const Vec2& q) { return Pointer(q * 1.18f); }, kGold);
        p.Fill([](const Vec2& q) { return P::Circle(q - Vec2(0.0f, 0.3f), 0.2f); }, kRed);
    });
    engine::SpriteAtlas::Register(RewardIcons::kHub, [](SpritePainter& p) {
        p.Fill([](const Vec2& q) { return P::Circle(q, 0.95f); }, kGoldDark);
        p.Fill([](const Vec2& q) { return P::Circle(q, 0.8f); }, kGold);
        p.Fill(
            [](const Vec2& q) {
                // A four-pointed star: the points reach 0.55 along the axes and the inner corners
                // sit at 0.16 on the diagonals.
                return P::Polygon(q, {{0.0f, 0.55f},
                                      {0.16f, 0.16f},
                                      {0.55f, 0.0f},
                                      {0.16f, -0.16f},
                                      {0.0f, -0.55f},
                                      {-0.16f, -0.16f},
                                      {-0.55f, 0.0f},
                                      {-0.16f, 0.16f}});
            },
            kWhite);
    });
    // A wheel of eight wedges for the start-screen button (white: the button tints it).
    engine::SpriteAtlas::Register(RewardIcons::kWheel, [](SpritePainter& p) {
        p.Fill(
            [](const Vec2& q) {
                // Taking the absolute distance to a circle turns the disc into a ring, here from
                // radius 0.72 to 0.92.
                float d = std::abs(P::Circle(q, 0.82f)) - 0.1f;
                for (int k = 0; k < 4; ++k) {
                    // Four full diameters at 0, 45, 90 and 135 degrees make eight spokes, so the
                    // loop stops at 4. Their ends at 0.8 lie inside the ring and leave no gap.
                    const float a = 3.14159265f * 0.25f * static_cast<float>(k);
                    const Vec2 dir(std::cos(a), std::sin(a));
                    d = P::Union(d, P::Segment(q, dir * -0.8f, dir * 0.8f, 0.07f));
                }
                return P::Union(d, P::Circle(q, 0.2f));
            },
            kWhite);
    });
    engine::SpriteAtlas::Register(RewardIcons::kCalendar, [](SpritePainter& p) {
        // The box sizes are half extents: the page runs from y -0.82 to 0.62.
        p.Fill(
            [](const Vec2& q) { return P::Box(q - Vec2(0.0f, -0.1f), Vec2(0.8f, 0.72f), 0.14f); },
            kWhite);
        // The dark sheet ends at y 0.2, which leaves the white strip above it as the calendar's
        // header.
        p.Fill(
            [](const Vec2& q) { return P::Box(q - Vec2(0.0f, -0.25f), Vec2(0.66f, 0.45f), 0.06f); },
            Color(0.1f, 0.13f, 0.24f, 1.0f));
        p.Fill(
            [](const Vec2& q) {
                // The two binder tabs start at y 0.52, below the page's top edge, so they join it.
                return P::Union(P::Box(q - Vec2(-0.42f, 0.72f), Vec2(0.09f, 0.2f), 0.05f),
                                P::Box(q - Vec2(0.42f, 0.72f), Vec2(0.09f, 0.2f), 0.05f));
            },
            kWhite);
        p.Fill(
            [](const Vec2& q) {
                // The offset is applied after the scaling, so the star's centre lands at y -0.4 /
                // 1.6 = -0.25, the middle of the dark sheet, and its top point at -0.25 + 0.6 /
                // 1.6 = 0.125.
                return P::Polygon(q * 1.6f - Vec2(0.0f, -0.4f), {{0.0f, 0.6f},
                                                                 {0.17f, 0.2f},
                                                                 {0.6f, 0.18f},
                                                                 {0.27f, -0.08f},
                                                                 {0.37f, -0.5f},
                                                                 {0.0f, -0.26f},
                                                                 {-0.37f, -0.5f},
                                                                 {-0.27f, -0.08f},
                                                                 {-0.6f, 0.18f},
                                                                 {-0.17f, 0.2f}});
            },
            kGold);
    });
    // The gift with its lid lifted off and a glow from inside.
    engine::SpriteAtlas::Register(RewardIcons::kGiftOpen, [](SpritePainter& p) {
        const Color ribbon(1.0f, 0.85f, 0.25f, 1.0f);
        // Painted first, so the box and the lid cover parts of the glow and it seems to come from
        // behind them.
        p.Glow(0.0f, 0.7f, Color(1.0f, 0.9f, 0.4f, 0.9f));
        p.Fill(
            [](const Vec2& q) { return P::Box(q - Vec2(0.0f, -0.45f), Vec2(0.65f, 0.45f), 0.06f); },
            kRed);
        p.Fill(
            [](const Vec2& q) { return P::Box(q - Vec2(0.0f, -0.45f), Vec2(0.11f, 0.45f), 0.0f); },
            ribbon);
        p.Fill(
            [](const Vec2& q) {
                // The sample point is moved and turned into the lid's own frame, where the tilted
                // lid is a plain box.
                const Vec2 r = P::Rotate(q - Vec2(-0.25f, 0.55f), -18.0f);
                return P::Box(r, Vec2(0.72f, 0.14f), 0.05f);
            },
            Color(0.98f, 0.35f, 0.42f, 1.0f));
    });
    return true;
}();

}  // namespace
}  // namespace zelvo::game
