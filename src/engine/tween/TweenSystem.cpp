/*
 * Owns the records of all tweens and advances them in two kinds of pass, one per frame and one per
 * physics step. Pass picks the records that are due, Step moves one through its delay, start and
 * cycles, Apply writes the value, and CompleteAt finishes it. Callbacks may create or end tweens
 * at any of these points, so ended records are just marked, and Compact removes them once depth_
 * is back to 0. Records stay sorted by id, which Find relies on.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace zelvo::engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;

[[maybe_unused]] const bool registered = ModuleRegistry::Register(
    200, "tween",
    [](Engine& e) -> std::unique_ptr<EngineModule> { return std::make_unique<TweenSystem>(e); });

// `len` is the squared length, so the limit stands for a length of 1e-4. NaN, infinite and
// near-zero quaternions are refused because they have no usable direction to normalise.
bool UsableRotation(const Quat& q) {
    const float len = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    return std::isfinite(len) && len > 1e-8f;
}
}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

TweenSystem* TweenSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<TweenSystem>() : nullptr;
}

std::uint64_t TweenSystem::Add(TweenRecord record) {
    // Ids grow and records are appended, which keeps the vector sorted for the binary search in
    // Find.
    record.id = nextId_++;
    record.bornFrame = frameSerial_;
    record.bornFixedTime = engine_.time().fixedTime;
    if (Object* t = ObjectRegistry::Lookup(record.target)) {
        if (auto* c = dynamic_cast<Component*>(t); c && c->gameObject())
            record.owner = c->gameObject()->handle();
    }
    records_.push_back(std::move(record));
    return records_.back().id;
}

// An ended record counts as not found even while it awaits removal. The pointer is good only until
// the next Add or Compact.
TweenRecord* TweenSystem::Find(std::uint64_t id) {
    auto it = std::lower_bound(records_.begin(), records_.end(), id,
                               [](const TweenRecord& r, std::uint64_t v) { return r.id < v; });
    if (it == records_.end() || it->id != id || !it->alive()) return nullptr;
    return &*it;
}

// Null means either no target or a destroyed one; callers tell them apart with hasTarget().
Object* TweenSystem::Resolve(TweenRecord& r) {
    if (!r.hasTarget()) return nullptr;
    Object* o = ObjectRegistry::Lookup(r.target);
    if (!o) {
        // The target was destroyed: the tween ends without a word.
        r.killed = true;
        dirty_ = true;
    }
    return o;
}

// Must run once a frame before OnFrameTweens. A tween made after this in frame 12 has bornFrame 12
// and is skipped by that frame's pass; the next call makes the serial 13 and lets it through.
// Without it, new Normal tweens would never start.
void TweenSystem::OnInputPoll() { ++frameSerial_; }

// Both steps are the same here, so ignoreTimeScale makes no difference to Fixed tweens.
void TweenSystem::OnPhysicsStepTweens(float dt) { Pass(UpdateType::Fixed, dt, dt); }

void TweenSystem::OnFrameTweens() {
    const TimeState& t = engine_.time();
    Pass(UpdateType::Normal, t.deltaTime, t.unscaledDeltaTime);
}

void TweenSystem::Pass(UpdateType type, float scaledDt, float unscaledDt) {
    if (records_.empty()) return;
    const double fixedNow = engine_.time().fixedTime;
    // Blocks Compact while indices are in use, also when a callback kills or completes other
    // tweens. Records can still be appended and reallocated, hence the loop by index.
    ++depth_;
    const std::size_t n = records_.size();  // tweens made by callbacks wait for the next pass
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = records_[i];
        if (!r.alive() || r.paused || r.update != type) continue;
        if (type == UpdateType::Normal ? r.bornFrame >= frameSerial_ : r.bornFixedTime >= fixedNow)
            continue;
        Step(i, r.ignoreTimeScale ? unscaledDt : scaledDt);
    }
    --depth_;
    if (depth_ == 0 && dirty_) Compact();
}

template <class Member>
void TweenSystem::Notify(std::size_t index, Member member) {
    TweenRecord& r = records_[index];
    if (!r.extras || !((*r.extras).*member)) return;
    // A copy: the callback may add tweens (moving the records) or kill this one.
    const std::function<void()> fn = (*r.extras).*member;
    fn();
}

void TweenSystem::Step(std::size_t index, float dt) {
    TweenRecord* r = &records_[index];
    Object* target = Resolve(*r);
    if (r->hasTarget() && !target) return;

    if (r->delayElapsed < r->delay) {
        r->delayElapsed += dt;
        if (r->delayElapsed + kTimeEpsilon < r->delay) return;
        // Time left over from the delay goes into the first cycle: with a delay of 0.1, 0.09
        // elapsed and a step of 0.016, the tween starts 0.006 seconds in.
        dt = r->delayElapsed - r->delay;
        r->delayElapsed = r->delay;
    }
    if (!r->started) {
        r->started = true;
        Capture(*r, target);
        Notify(index, &TweenRecord::Extras::onStart);
        // The callback may have added tweens, which can move the records, and may have killed this
        // one or destroyed its target. The pointer, the state and the target are all fetched
        // again.
        r = &records_[index];
        if (!r->alive()) return;
        target = Resolve(*r);
        if (r->hasTarget() && !target) return;
    }

    r->position += dt;
    for (;;) {
        // The epsilon ends a cycle that rounding left a hair short, instead of spending another
        // pass on it.
        if (r->duration > 0.0f && r->position + kTimeEpsilon < r->duration) {
            Apply(*r, target, static_cast<float>(r->position / r->duration));
            Notify(index, &TweenRecord::Extras::onUpdate);
            return;
        }
        // One cycle ends here.
        ++r->loopsDone;
        // An endless tween, with loops at -1, never gets here as the last cycle.
        const bool last = r->loops >= 0 && r->loopsDone >= std::max(1, r->loops);
        if (last) {
            CompleteAt(index);
            return;
        }
        ApplyCycleEnd(*r, target);
        if (r->loopType == LoopType::Incremental) {
            // Shifts both ends by one cycle's change: 0 to 2 becomes 2 to 4. It must follow
            // ApplyCycleEnd, which still needs the old end value. Rotations repeat the turn from
            // qFrom to qTo in the same way.
            const Vec4 change = r->to - r->from;
            r->from += change;
            r->to += change;
            if (r->mode == TweenRecord::Mode::Rotation) {
                const Quat step = r->qTo * glm::inverse(r->qFrom);
                r->qFrom = r->qTo;
                r->qTo = glm::normalize(step * r->qTo);
            }
        }
        Notify(index, &TweenRecord::Extras::onStepComplete);
        r = &records_[index];
        if (!r->alive()) return;
        target = Resolve(*r);
        if (r->hasTarget() && !target) return;
        if (r->duration <= 0.0f) {
            r->position = 0.0;
            return;  // an endless zero-length loop runs one cycle a pass
        }
        // The surplus carries over, so loops keep time: a 0.5 second cycle reaching 0.52 starts
        // the next at 0.02. A long step can finish several cycles here, each with its own
        // onStepComplete.
        r->position -= r->duration;
    }
}

void TweenSystem::CompleteAt(std::size_t index) {
    TweenRecord& r = records_[index];
    Object* target = Resolve(r);
    if (r.hasTarget() && !target) return;
    // Completing a tween that is still delayed reads its start value but does not call onStart.
    if (!r.started) {
        r.started = true;
        Capture(r, target);
    }
    // Counts all cycles as done so that the direction is that of the last one: a Yoyo tween of 2
    // loops ends at its start value.
    if (r.loops >= 0) r.loopsDone = std::max(1, r.loops);
    ApplyCycleEnd(r, target);
    // Set before the callbacks, so that killing or completing this tween from inside them finds
    // nothing and cannot run them twice.
    r.completed = true;
    dirty_ = true;
    ++depth_;  // no compaction while `index` is in use
    Notify(index, &TweenRecord::Extras::onUpdate);
    Notify(index, &TweenRecord::Extras::onStepComplete);
    Notify(index, &TweenRecord::Extras::onComplete);
    --depth_;
    if (depth_ == 0) Compact();
}

void TweenSystem::Capture(TweenRecord& r, Object* target) {
    switch (r.mode) {
        case TweenRecord::Mode::Vector:
            if (r.getVector && target) r.from = r.getVector(target);
            break;
        case TweenRecord::Mode::Rotation:
            if (r.getRotation && target) {
                const Quat q = r.getRotation(target);
                r.qFrom = UsableRotation(q) ? glm::normalize(q) : math::kIdentity;
            }
            break;
        case TweenRecord::Mode::Custom:
            if (r.extras && r.extras->get) r.from = r.extras->get();
            break;
        case TweenRecord::Mode::Callback:
            break;
    }
}

// Yoyo mirrors the time before easing, so the way back retraces the same curve: a quarter into a
// backward cycle u is 0.75, which OutQuad maps to 0.9375.
float TweenSystem::Factor(const TweenRecord& r, float u) const {
    const bool backwards = r.loopType == LoopType::Yoyo && (r.loopsDone % 2 == 1);
    if (backwards) u = 1.0f - u;
    const Ease ease = r.ease == Ease::Unset ? defaultEase : r.ease;
    const bool flash = ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
                       ease == Ease::InOutFlash;
    // The ends are exact (no rounding drift across loops), except for flashes, whose end
    // depends on their segment count.
    if (!flash && u >= 1.0f) return 1.0f;
    // Can be slightly negative too, since the epsilon in Step may end a delay or cycle early.
    if (u <= 0.0f) return 0.0f;
    return Easing::Evaluate(ease, u, r.easeParam);
}

void TweenSystem::Apply(TweenRecord& r, Object* target, float u) {
    const float f = Factor(r, u);
    switch (r.mode) {
        case TweenRecord::Mode::Vector:
        case TweenRecord::Mode::Custom: {
            Vec4 v = r.from + (r.to - r.from) * f;
            if (r.mode == TweenRecord::Mode::Custom) {
                if (r.extras && r.extras->set) r.extras->set(v);
                return;
            }
            if (!r.setVector || !target) return;
            // Reads the live value back and replaces just the masked components, so tweens on
            // other components of the same property are kept.
            if (r.mask != 0xF && r.getVector) {
                Vec4 current = r.getVector(target);
                for (int i = 0; i < 4; ++i) {
                    if (r.mask & (1u << i)) current[i] = v[i];
                }
                v = current;
            }
            r.setVector(target, v);
            return;
        }
        case TweenRecord::Mode::Rotation: {
            if (!r.setRotation || !target) return;
            // glm::slerp takes the short way and extrapolates for overshooting eases; the
            // transform normalises what it is given.
            r.setRotation(
                target, f == 1.0f ? r.qTo : (f == 0.0f ? r.qFrom : glm::slerp(r.qFrom, r.qTo, f)));
            return;
        }
        case TweenRecord::Mode::Callback:
            return;
    }
}

// The value at the end of the cycle that just finished (loopsDone already counts it).
void TweenSystem::ApplyCycleEnd(TweenRecord& r, Object* target) {
    // After the second Yoyo cycle loopsDone is 2; lowered to 1 it reads as backwards, and the
    // factor for u = 1 becomes 0, the start value.
    --r.loopsDone;  // Factor reads the direction of the cycle that ended
    Apply(r, target, 1.0f);
    ++r.loopsDone;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const Handle h = target->handle();
    int n = 0;
    // The size is read on every turn, so tweens that a completion callback adds for the same
    // target are ended and counted too.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        TweenRecord& r = records_[i];
        if (!r.alive() || !(r.target == h || r.owner == h)) continue;
        ++n;
        if (complete && r.loops >= 0) {
            // Keeps CompleteAt from compacting, which would shift the records under `i`.
            ++depth_;
            CompleteAt(i);
            --depth_;
        }
        records_[i].killed = true;
        dirty_ = true;
    }
    if (depth_ == 0 && dirty_) Compact();
    return n;
}

bool TweenSystem::Kill(std::uint64_t id, bool complete) {
    TweenRecord* r = Find(id);
    if (!r) return false;
    // Kept as an index because callbacks run by CompleteAt may reallocate the records.
    const std::size_t index = static_cast<std::size_t>(r - records_.data());
    if (complete && r->loops >= 0) {
        ++depth_;
        CompleteAt(index);
        --depth_;
    }
    records_[index].killed = true;
    dirty_ = true;
    if (depth_ == 0) Compact();
    return true;
}

int TweenSystem::KillAll(bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!records_[i].alive()) continue;
        ++n;
        if (complete && records_[i].loops >= 0) {
            ++depth_;
            CompleteAt(i);
            --depth_;
        }
        records_[i].killed = true;
        dirty_ = true;
    }
    if (depth_ == 0 && dirty_) Compact();
    return n;
}

bool TweenSystem::Complete(std::uint64_t id) {
    TweenRecord* r = Find(id);
    // An endless tween has no final value, so it is left running, whereas Kill with `complete`
    // ends it where it stands.
    if (!r || r->loops < 0) return false;
    CompleteAt(static_cast<std::size_t>(r - records_.data()));
    return true;
}

// Paused and delayed tweens count as well, and a game object matches the tweens of its components
// through `owner`.
bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    const Handle h = target->handle();
    for (const auto& r : records_) {
        if (r.alive() && (r.target == h || r.owner == h)) return true;
    }
    return false;
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& r : records_) n += r.alive();
    return n;
}

// Call only at depth 0, as it invalidates indices and pointers. The order of the remaining records
// is kept, as Find needs.
void TweenSystem::Compact() {
    std::erase_if(records_, [](const TweenRecord& r) { return !r.alive(); });
    dirty_ = false;
}

}  // namespace zelvo::engine
