// What a collision callback is told about the other side of a contact.
#pragma once

#include <vector>

#include "math/Math.h"

namespace hv {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;       // world position of the contact
    Vector3 normal;      // unit normal pointing from the other collider toward this one
    float separation = 0;  // distance between the surfaces; negative when they overlap
};

// Passed to Behaviour::onCollisionEnter/Stay/Exit. Valid for the duration of the callback only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or nullptr for static geometry
    int layer = 0;                   // the other object's layer
    // Velocity of the other body minus this one's, at the start of the step.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;  // empty on exit

    Transform& transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& getContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace hv
