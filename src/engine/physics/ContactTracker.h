#pragma once
// Turns Bullet's contact manifolds into exact enter / stay / exit notifications per pair of
// colliders, and delivers them after the step. Delivery goes to every component of the
// collider's object and of its body's object (if that is another object), for objects that
// are active at the moment of delivery; a callback may deactivate or destroy anything.
//
// Order within a step: trigger exits, trigger enters, trigger stays, then the same for
// solid contacts; within each group by the colliders' registration order, and for each
// pair the earlier-registered side first.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace zelvo::engine {

class Collider;
class Component;
class PhysicsWorld;

class ContactTracker {
public:
    explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

    // Solid surfaces closer than this count as touching.
    static constexpr float kContactOffset = 0.01f;

    // After a step: compares the touching pairs with those of the last step and queues
    // the notifications.
    void Collect(btCollisionDispatcher& dispatcher);
    // Delivers the queue, including notifications queued while delivering.
    void Deliver();
    // `c` leaves the world: its pairs end now. With `notify`, their exits are delivered
    // (at once, or after the notifications already queued when called during delivery).
    void RemoveCollider(Collider* c, std::uint64_t serial, bool notify);
    void Clear();
    // Pairs touching after the last step (tests and the inspector).
    int touchingPairs() const;

private:
    struct Point {
        Vec3 point;
        Vec3 normalOnA;  // from B towards A
        float separation;
    };
    struct Pair {
        std::uint64_t serialA = 0;  // serialA < serialB
        std::uint64_t serialB = 0;
        bool trigger = false;
        bool gone = false;  // ended by a removal since the last step
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
        Vec3 velocityA{0.0f};
        Vec3 velocityB{0.0f};
        Vec3 impulseOnA{0.0f};
    };
    struct RawContact {
        Pair pair;
        Point point;
        std::size_t order = 0;  // as Bullet reported it: ties keep it
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        bool trigger;
        Ref<Collider> self;
        Ref<Collider> other;
        std::size_t pair;  // index into table_ for contacts data, or kNoPair
        bool selfIsA;
    };
    static constexpr std::size_t kNoPair = ~std::size_t(0);

    static Vec3 PreStepVelocity(const Collider* c);
    static bool KeyLess(const Pair& x, const Pair& y);
    static bool KeyEqual(const Pair& x, const Pair& y);
    void Queue(Kind kind, const Pair& p, std::size_t index, std::vector<Event>& out) const;
    void DeliverOne(const Event& e);

    PhysicsWorld& world_;
    std::vector<RawContact> raw_;
    std::vector<Pair> table_;  // touching after the last step, sorted by key
    std::vector<Pair> fresh_;
    std::vector<Point> points_;
    std::vector<Point> freshPoints_;
    std::vector<Event> queue_;
    std::vector<Event> buckets_[6];
    std::vector<Ref<Component>> targets_;  // of the notification being delivered
    Collision collision_;                  // the same
    bool delivering_ = false;
};

}  // namespace zelvo::engine
