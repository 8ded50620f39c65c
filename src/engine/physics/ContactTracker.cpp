/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks. Collect() reduces the
 * manifolds to one sorted entry per collider pair, compares that list with the previous one in
 * table_ and queues the differences; Deliver() then drains the queue. Queued events refer to
 * table_ by index and through it to points_, so a new Collect() should follow the delivery of the
 * last. RemoveCollider() adds exits outside this cycle when a collider leaves.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zelvo::engine {

namespace {
Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

// Yields zero for a static collider, which has no body.
Vec3 ContactTracker::PreStepVelocity(const Collider* c) {
    const Rigidbody* b = c->proxy_ ? c->proxy_->body : nullptr;
    return b && b->proxy_ ? b->proxy_->preStepVelocity : Vec3(0.0f);
}

namespace {}  // namespace

// Solid pairs sort before triggers, then by serials. The sort and the merge in Collect() both rely
// on this one order.
bool ContactTracker::KeyLess(const Pair& x, const Pair& y) {
    if (x.trigger != y.trigger) return x.trigger < y.trigger;
    if (x.serialA != y.serialA) return x.serialA < y.serialA;
    return x.serialB < y.serialB;
}

bool ContactTracker::KeyEqual(const Pair& x, const Pair& y) {
    return x.trigger == y.trigger && x.serialA == y.serialA && x.serialB == y.serialB;
}

int ContactTracker::touchingPairs() const {
    int n = 0;
    for (const Pair& p : table_) n += p.gone ? 0 : 1;
    return n;
}

void ContactTracker::Clear() {
    // Queued events index into the table, so all three are dropped together.
    table_.clear();
    points_.clear();
    queue_.clear();
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    raw_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const ObjectRecord* r0 = world_.RecordOf(m->getBody0());
        const ObjectRecord* r1 = world_.RecordOf(m->getBody1());
        if (!r0 || !r1) continue;
        const bool trigger = r0->trigger || r1->trigger;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            const float d = pt.getDistance();
            // Triggers report overlap; solids report touching within the contact offset.
            if (trigger ? d > 0.0f : d > kContactOffset) continue;
            Collider* c0 = r0->ColliderFor(pt.m_index0);
            Collider* c1 = r1->ColliderFor(pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->proxy_ || !c1->proxy_) continue;
            RawContact rc;
            // The lower serial becomes a, so a pair has the same key whichever body Bullet lists
            // first. With serials 7 and 3 the sides swap, and the normal is negated to keep
            // pointing towards a.
            const bool swap = c1->proxy_->serial < c0->proxy_->serial;
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            rc.pair.serialA = a->proxy_->serial;
            rc.pair.serialB = b->proxy_->serial;
            rc.pair.trigger = trigger;
            rc.pair.a = a;
            rc.pair.b = b;
            // Bullet's normal points from body1 towards body0.
            const Vec3 n01 = V(pt.m_normalWorldOnB);
            rc.point.normalOnA = swap ? -n01 : n01;
            rc.point.point = 0.5f * (V(pt.getPositionWorldOnA()) + V(pt.getPositionWorldOnB()));
            rc.point.separation = d;
            // This is the impulse along the normal; Bullet keeps the friction impulses separately.
            rc.pair.impulseOnA = rc.point.normalOnA * pt.getAppliedImpulse();
            rc.order = raw_.size();
            raw_.push_back(rc);
        }
    }
    // A plain sort with the report order as the last key: stable_sort takes a buffer from the
    // heap every step.
    std::sort(raw_.begin(), raw_.end(), [](const RawContact& x, const RawContact& y) {
        if (KeyLess(x.pair, y.pair)) return true;
        if (KeyLess(y.pair, x.pair)) return false;
        return x.order < y.order;
    });
    fresh_.clear();
    freshPoints_.clear();
    for (const RawContact& rc : raw_) {
        // Sorting made the contacts of a pair adjacent, even when they came from several
        // manifolds, so a change of key opens a new entry. Its points lie in one run: pairs with 3
        // and 2 points get firstPoint 0 and 3.
        if (fresh_.empty() || !KeyEqual(fresh_.back(), rc.pair)) {
            Pair p = rc.pair;
            p.firstPoint = static_cast<std::uint32_t>(freshPoints_.size());
            p.pointCount = 0;
            // The copied pair already holds its first contact's impulse, which is added again
            // below; without the reset it would count twice.
            p.impulseOnA = Vec3(0.0f);
            if (Collider* a = p.a.Get()) p.velocityA = PreStepVelocity(a);
            if (Collider* b = p.b.Get()) p.velocityB = PreStepVelocity(b);
            fresh_.push_back(p);
        }
        Pair& p = fresh_.back();
        if (!p.trigger) {
            freshPoints_.push_back(rc.point);
            ++p.pointCount;
            p.impulseOnA += rc.pair.impulseOnA;
        }
    }

    // Six buckets fix the order of delivery: trigger exits, enters and stays, then the same three
    // for solids.
    for (auto& b : buckets_) b.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    // Merges two sorted lists. Old pairs 1-2 and 1-3 against new pairs 1-3 and 2-4 give an exit
    // for 1-2, a stay for 1-3 and an enter for 2-4.
    while (i < table_.size() || j < fresh_.size()) {
        // RemoveCollider() has already queued the exit of such a pair if one was wanted.
        if (i < table_.size() && table_[i].gone) {
            ++i;
            continue;
        }
        if (j >= fresh_.size() || (i < table_.size() && KeyLess(table_[i], fresh_[j]))) {
            // The old entry is about to be swapped out, so an exit carries no index and its
            // receivers see no contacts.
            Queue(Kind::Exit, table_[i], kNoPair, buckets_[table_[i].trigger ? 0 : 3]);
            ++i;
        } else if (i >= table_.size() || KeyLess(fresh_[j], table_[i])) {
            // Index j refers to fresh_, which becomes table_ in the swap below.
            Queue(Kind::Enter, fresh_[j], j, buckets_[fresh_[j].trigger ? 1 : 4]);
            ++j;
        } else {
            Queue(Kind::Stay, fresh_[j], j, buckets_[fresh_[j].trigger ? 2 : 5]);
            ++i;
            ++j;
        }
    }
    table_.swap(fresh_);
    points_.swap(freshPoints_);
    for (auto& b : buckets_) queue_.insert(queue_.end(), b.begin(), b.end());
}

// Each side gets its own event; the last flag tells DeliverOne() whether to flip the signs.
void ContactTracker::Queue(Kind kind, const Pair& p, std::size_t index,
                           std::vector<Event>& out) const {
    out.push_back({kind, p.trigger, p.a, p.b, index, true});
    out.push_back({kind, p.trigger, p.b, p.a, index, false});
}

void ContactTracker::RemoveCollider(Collider*, std::uint64_t serial, bool notify) {
    bool queued = false;
    for (Pair& p : table_) {
        if (p.gone || (p.serialA != serial && p.serialB != serial)) continue;
        // Marked, not erased, because queued events hold indices into table_.
        p.gone = true;
        if (notify) {
            Queue(Kind::Exit, p, kNoPair, queue_);
            queued = true;
        }
    }
    // During a delivery the running loop reaches the new exits itself.
    if (queued && !delivering_) Deliver();
}

void ContactTracker::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    // Index loop: callbacks may queue more (exits of colliders they switch off).
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Copied because a callback may grow queue_ and move its elements.
        const Event e = queue_[i];
        DeliverOne(e);
    }
    queue_.clear();
    delivering_ = false;
}

void ContactTracker::DeliverOne(const Event& e) {
    Collider* self = e.self.Get();
    Collider* other = e.other.Get();
    if (!self || !other) return;
    // Deliveries never nest (exits queued by callbacks wait in the queue), so one list serves.
    std::vector<Ref<Component>>& targets = targets_;
    targets.clear();
    auto addTargets = [&](GameObject* go) {
        // Receivers are gathered as references before the first callback, so callbacks can change
        // an object's component list without disturbing the loop. Inactive objects and those in a
        // scene being unloaded get nothing.
        if (!go || !go->activeInHierarchy()) return;
        if (Scene* dying = world_.unloadingScene(); dying && go->scene() == dying) return;
        for (const auto& c : go->components()) targets.emplace_back(c.get());
    };
    GameObject* own = self->gameObject();
    addTargets(own);
    // The body's object is told as well, after the collider's own; the comparison stops a collider
    // on that same object from being notified twice.
    if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != own)
        addTargets(body->gameObject());
    if (targets.empty()) return;

    if (e.trigger) {
        for (const auto& ref : targets) {
            Component* c = ref.Get();
            // Looked up again for each receiver, since an earlier callback may have destroyed the
            // other collider.
            Collider* o = e.other.Get();
            if (!c || !o) continue;
            switch (e.kind) {
                case Kind::Enter:
                    c->OnTriggerEnter(o);
                    break;
                case Kind::Stay:
                    c->OnTriggerStay(o);
                    break;
                case Kind::Exit:
                    c->OnTriggerExit(o);
                    break;
            }
        }
        return;
    }

    // Kept storage, like the targets: the contact list keeps its room from one delivery to
    // the next instead of taking it from the heap each time.
    Collision& col = collision_;
    col.contacts.clear();
    // The storage is reused, so these are reset; an exit delivers them as zero.
    col.normal = col.relativeVelocity = col.impulse = Vec3(0.0f);
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.gameObject = other->gameObject();
    col.transform = col.rigidbody ? col.rigidbody->transform() : other->transform();
    if (e.pair != kNoPair && e.pair < table_.size()) {
        const Pair& p = table_[e.pair];
        // Stored normals and impulses are from a's side, so b receives them negated.
        const float sign = e.selfIsA ? 1.0f : -1.0f;
        Vec3 sum(0.0f);
        for (std::uint32_t k = 0; k < p.pointCount; ++k) {
            const Point& pt = points_[p.firstPoint + k];
            col.contacts.push_back({pt.point, pt.normalOnA * sign, pt.separation, self, other});
            sum += pt.normalOnA * sign;
        }
        // Normals (0, 1, 0) and (1, 0, 0) give about (0.71, 0.71, 0); normals that cancel exactly
        // leave zero.
        col.normal = math::Normalized(sum);
        // For a falling at -5 on Y onto a static b, a reads 0 - (-5) = 5 and b reads -5.
        col.relativeVelocity = e.selfIsA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
        col.impulse = p.impulseOnA * sign;
    }
    for (const auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !e.other.Get()) continue;
        switch (e.kind) {
            case Kind::Enter:
                c->OnCollisionEnter(col);
                break;
            case Kind::Stay:
                c->OnCollisionStay(col);
                break;
            case Kind::Exit:
                c->OnCollisionExit(col);
                break;
        }
    }
}

}  // namespace zelvo::engine
