#include "game/bot/ElementSight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/course/FanBlow.h"
#include "game/course/JumpPower.h"
#include "game/course/RampMove.h"
#include "game/course/Rotate.h"

namespace zelvo::game {

using engine::Vec3;

namespace {

constexpr float kDocked = 0.15f;     // m from a dock end: the deck is there
constexpr float kEdgeMargin = 1.2f;  // m short of the dock edge where a waiting ball stops
constexpr float kCentring = 1.5f;    // 1/s: how firmly the ball is kept at its place on deck
// The ball rides 2 m behind the deck's front edge: near enough to roll off within the deck's
// 1 s stop at the far dock.
constexpr float kRideFromFront = 2.0f;

float ProgressOf(const CoursePath& path, const Vec3& p) { return path.ProgressOf(p); }

float StoppingSpeed(float distance, float brake) {
    return distance <= 0.0f ? 0.0f : std::sqrt(2.0f * brake * distance);
}

void LookAtFerry(const RampMove& ferry, const CoursePath& path, float s, const Vec3& position,
                 float brake, float topSpeed, ElementSight::Advice& advice) {
    const engine::Rigidbody* deck = ferry.RampPos.Get();
    const engine::Transform* nearEnd = ferry.LeftPos.Get();
    const engine::Transform* farEnd = ferry.RightPos.Get();
    if (!deck || !nearEnd || !farEnd) return;
    float half = 2.0f;
    if (const auto* box = deck->gameObject()->GetComponent<engine::BoxCollider>())
        half = box->size->z / 2.0f;
    const float sNear = ProgressOf(path, nearEnd->position());
    const float sFar = ProgressOf(path, farEnd->position());
    if (s > sFar + half) return;
    if (s >= sNear - half - ElementSight::kFerryGapSight) advice.ferryAhead = true;
    if (s < sNear - half - ElementSight::kFerrySight) return;
    const Vec3 deckAt = deck->position();
    const float sDeck = ProgressOf(path, deckAt);
    const Vec3 deckVelocity = deck->velocity();
    const bool still = glm::length(deckVelocity) < 0.05f;
    const bool dockedNear = still && glm::length(deckAt - nearEnd->position()) < kDocked;
    const bool dockedFar = still && glm::length(deckAt - farEnd->position()) < kDocked;
    const bool onDeck = std::abs(s - sDeck) < half && std::abs(position.y - deckAt.y) < 1.2f;
    const float sRide = sDeck + half - kRideFromFront;
    if (onDeck) {
        if (dockedFar) return;  // off it goes
        advice.riding = true;
        advice.speed = std::clamp((sRide - s) * kCentring, -3.0f, 3.0f);
        advice.carry = deckVelocity;
        return;
    }
    if (s > sDeck) return;  // already past it
    advice.holdSpeed = true;
    if (dockedNear) {
        // Roll on and stop at the riding place.
        advice.speed = std::min(topSpeed, StoppingSpeed(sRide - s, brake));
    } else {
        // Wait short of the edge until it is back.
        advice.speed = std::min(topSpeed, StoppingSpeed(sNear - half - kEdgeMargin - s, brake));
    }
}

}  // namespace

namespace {
// The world points that bound a hazard's trigger now: a box's corners, a sphere's extremes.
std::vector<Vec3> TriggerPoints(const engine::Collider& collider) {
    std::vector<Vec3> out;
    const engine::Transform* t = collider.transform();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner((k & 1 ? 0.5f : -0.5f) * box->size->x,
                              (k & 2 ? 0.5f : -0.5f) * box->size->y,
                              (k & 4 ? 0.5f : -0.5f) * box->size->z);
            out.push_back(t->TransformPoint(box->center.get() + corner));
        }
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        const Vec3 c = t->TransformPoint(sphere->center);
        const Vec3 scale = t->lossyScale();
        const float radius = sphere->radius * std::max({scale.x, scale.y, scale.z});
        for (const Vec3& d : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
            out.push_back(c + d * radius);
    } else {
        out.push_back(t->position());
    }
    return out;
}

// A hazard that turns (a Rotate on it or above it) reaches the whole circle it sweeps.
void AddSweep(const engine::Transform* t, std::vector<Vec3>& points) {
    for (; t; t = t->parent()) {
        if (!t->gameObject()->GetComponent<Rotate>()) continue;
        const Vec3 pivot = t->position();
        float reach = 0.0f;
        for (const Vec3& p : points)
            reach = std::max(reach, glm::length(Vec3(p.x - pivot.x, 0.0f, p.z - pivot.z)));
        constexpr int kAround = 16;
        for (int k = 0; k < kAround; ++k) {
            const float a = 2.0f * engine::math::kPi * static_cast<float>(k) / kAround;
            points.push_back(pivot + Vec3(std::cos(a), 0.0f, std::sin(a)) * reach);
        }
        return;
    }
}
}  // namespace

void ElementSight::Scan(const CoursePath& path) {
    ferries_.clear();
    fans_.clear();
    pads_.clear();
    hazards_.clear();
    for (RampMove* ferry : engine::FindObjectsOfType<RampMove>()) ferries_.emplace_back(ferry);
    for (FanBlow* fan : engine::FindObjectsOfType<FanBlow>()) fans_.emplace_back(fan);
    for (JumpPower* pad : engine::FindObjectsOfType<JumpPower>()) pads_.emplace_back(pad);
    if (path.empty()) return;
    for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
        if (!collider->isTrigger || !collider->gameObject()->CompareTag("HittedObj")) continue;
        std::vector<Vec3> points = TriggerPoints(*collider);
        AddSweep(collider->transform(), points);
        HazardZone zone;
        bool first = true;
        for (const Vec3& p : points) {
            CoursePath probe = path;
            probe.Locate(p, true);
            const float s = probe.progress(), lat = probe.lateral();
            zone.sMin = first ? s : std::min(zone.sMin, s);
            zone.sMax = first ? s : std::max(zone.sMax, s);
            zone.latMin = first ? lat : std::min(zone.latMin, lat);
            zone.latMax = first ? lat : std::max(zone.latMax, lat);
            first = false;
        }
        hazards_.push_back(zone);
    }
}

namespace {
// What FindObjectsOfType would still return of a gathered element.
template <class T>
const T* Live(const engine::Ref<T>& ref) {
    const T* t = ref.Get();
    return t && t->gameObject()->activeInHierarchy() ? t : nullptr;
}
}  // namespace

ElementSight::Advice ElementSight::Look(const CoursePath& path, float s, const Vec3& position,
                                        float brake, float topSpeed) const {
    Advice advice;
    if (path.empty()) return advice;
    for (const auto& ref : ferries_) {
        const RampMove* ferry = Live(ref);
        if (!ferry) continue;
        LookAtFerry(*ferry, path, s, position, brake, topSpeed, advice);
        if (advice.holdSpeed || advice.riding) break;  // one ferry at a time
    }
    for (const auto& ref : fans_) {
        const FanBlow* fan = Live(ref);
        if (!fan) continue;
        const engine::Rigidbody* ball = fan->PlayerRig.Get();
        const engine::Transform* wind = fan->ForceDirection.Get();
        if (!fan->AddForce || fan->UpWardForce || !ball || !wind) continue;
        advice.wind += wind->forward() * (fan->ForceValue / std::max(ball->mass, 0.01f));
    }
    for (const auto& ref : pads_) {
        const JumpPower* pad = Live(ref);
        if (!pad) continue;
        const float ahead = ProgressOf(path, pad->transform()->position()) - s;
        if (ahead > -1.0f && ahead < kJumpSight &&
            glm::length(pad->transform()->position() - position) < kJumpSight + 5.0f)
            advice.jumpAhead = true;
    }
    // The hazard passed first (the one that ends soonest) decides; the next one is heeded
    // once the ball is past it.
    const HazardZone* next = nullptr;
    for (const HazardZone& zone : hazards_) {
        if (s < zone.sMin - kHazardSight || s > zone.sMax + 1.0f) continue;
        if (!next || zone.sMax < next->sMax) next = &zone;
    }
    if (next) {
        // Pass on the side with more room: beside the line when the hazard keeps to one side
        // of it, off its nearer edge when it reaches over the line.
        const bool goLeft = next->latMax > -next->latMin;
        advice.offset = goLeft ? std::min(0.0f, next->latMin - kHazardClearance)
                               : std::max(0.0f, next->latMax + kHazardClearance);
        advice.avoid = true;
    }
    return advice;
}

}  // namespace zelvo::game
