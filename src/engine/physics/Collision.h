#pragma once
// What a solid-contact notification (OnCollisionEnter/Stay/Exit) tells its receiver about
// the other side. Pointers are valid during the call only.
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/ContactPoint.h"

namespace zelvo::engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // its body, or null for a static collider
    GameObject* gameObject = nullptr;    // the other collider's object
    Transform* transform = nullptr;      // the other body's transform, else the collider's
    std::vector<ContactPoint> contacts;  // empty in OnCollisionExit
    Vec3 normal{0.0f};                   // mean contact normal, towards the receiver
    // Velocity of the other side relative to the receiver (other minus receiver), taken
    // before the step that produced the contact: a ball landing on a floor reads it upwards.
    Vec3 relativeVelocity{0.0f};
    Vec3 impulse{0.0f};  // total impulse the solver applied to the receiver in the step

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace zelvo::engine
