// The autopilot's sight of hazards: where on a straight line a hazard trigger can touch the
// ball (a turning one: the whole circle it sweeps), and the side it passes it on.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/bot/ElementSight.h"
#include "game/course/Rotate.h"

namespace zelvo::game::test {
namespace {

using engine::GameObject;
using engine::Vec3;

struct SightWorld {
    SightWorld() {
        scene = engine.CreateScene("sight");
        path.Load({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    }
    // A hazard trigger box of `size` at `at`; `turning` puts it on a Rotate pivot at `pivot`.
    void Hazard(const Vec3& at, const Vec3& size, bool turning = false, const Vec3& pivot = {}) {
        GameObject* parent = nullptr;
        if (turning) {
            parent = scene->CreateObject("Pivot");
            parent->transform()->SetPosition(pivot);
            parent->AddComponent<Rotate>();
        }
        GameObject* go = scene->CreateObject("Hazard", parent ? parent->transform() : nullptr);
        go->tag = "HittedObj";
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
    }
    ElementSight::Advice At(float s) const {
        CoursePath p = path;
        p.Locate(Vec3(0, 0.5f, s), true);
        return sight.Look(p, s, Vec3(0, 0.5f, s), 5.0f, 10.0f);
    }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    CoursePath path;
    ElementSight sight;
};

TEST(HazardSight, ABedBesideTheLineIsPassedOnTheOtherSideOnlyNearIt) {
    SightWorld w;
    w.Hazard(Vec3(1.9f, 0.35f, 40.0f), Vec3(1.8f, 0.7f, 1.8f));  // right of the line
    w.sight.Scan(w.path);
    ASSERT_EQ(w.sight.hazards().size(), 1u);
    const auto& zone = w.sight.hazards()[0];
    EXPECT_NEAR(zone.sMin, 39.1f, 0.05f);
    EXPECT_NEAR(zone.sMax, 40.9f, 0.05f);
    EXPECT_NEAR(zone.latMin, 1.0f, 0.05f);
    EXPECT_NEAR(zone.latMax, 2.8f, 0.05f);

    EXPECT_FALSE(w.At(10.0f).avoid) << "far before it: on the line";
    const auto before = w.At(30.0f);
    EXPECT_TRUE(before.avoid);
    EXPECT_NEAR(before.offset, 1.0f - ElementSight::kHazardClearance, 1e-3f) << "to its left";
    EXPECT_TRUE(w.At(40.5f).avoid);
    EXPECT_FALSE(w.At(45.0f).avoid) << "past it: back on the line";
}

TEST(HazardSight, ATurningBarReachesItsWholeCircleAndTheNearestHazardDecides) {
    SightWorld w;
    // A 5 m bar on a post 3 m left of the line at 52 m, lying along the line as it starts.
    w.Hazard(Vec3(-3.0f, 0.5f, 52.0f), Vec3(0.3f, 0.3f, 5.0f), true, Vec3(-3.0f, 0.5f, 52.0f));
    w.Hazard(Vec3(-1.9f, 0.35f, 40.0f), Vec3(1.8f, 0.7f, 1.8f));  // a bed left of the line
    w.sight.Scan(w.path);
    ASSERT_EQ(w.sight.hazards().size(), 2u);
    const auto& bar = w.sight.hazards()[0];
    EXPECT_NEAR(bar.latMax, -0.5f, 0.05f) << "the circle it sweeps, not the bar as it lies";
    EXPECT_NEAR(bar.sMin, 49.5f, 0.05f);
    EXPECT_NEAR(bar.sMax, 54.5f, 0.05f);

    // Both in sight at 40 m: the bed comes first and is passed on its right.
    EXPECT_NEAR(w.At(40.0f).offset, -1.0f + ElementSight::kHazardClearance, 1e-3f);
    // Past the bed: right of the bar's reach.
    EXPECT_NEAR(w.At(45.0f).offset, -0.5f + ElementSight::kHazardClearance, 0.05f);
}

}  // namespace
}  // namespace zelvo::game::test
