// A rigid body: makes its object (and the colliders on it and on its children without a body of
// their own) move under forces, gravity and contacts. Without a Rigidbody colliders are static.
//
// JSON fields: "mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints" (a sum of
// RigidbodyConstraints values).
#pragma once

#include <cstdint>

#include "core/Component.h"
#include "math/Math.h"

namespace hv {

class Fields;
namespace detail {
class PhysicsWorld;
struct BodySlot;
}  // namespace detail

enum class ForceMode {
    Force,           // mass-dependent, over the step
    Acceleration,    // ignores the mass, over the step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // ignores the mass, at once
};

namespace RigidbodyConstraints {
enum : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
}  // namespace RigidbodyConstraints

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);  // settings only
    ~Rigidbody() override;
    bool hasEnabledSwitch() const override { return false; }

    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // A kinematic body is moved only by code (transform, movePosition) and pushes dynamic bodies.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    int constraints() const { return constraints_; }
    void setConstraints(int c);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation; }
    void setFreezeRotation(bool on);

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second, world space
    void setAngularVelocity(Vector3 w);

    // Forces accumulate until the next physics step.
    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);

    // The body's pose (its object's world pose). Setting teleports the body and its object.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    // Moves the body to the pose at the next physics step (a kinematic body pushes what it meets).
    void movePosition(Vector3 p);
    void moveRotation(Quaternion q);
    // The next physics step sweeps the body's triggers from `from` (a position of the body's
    // object) to where the step leaves it, as if it had come from there: a shot placed ahead of
    // its muzzle still meets what stands between.
    void sweepFrom(Vector3 from);
    // The centre of mass: the volume-weighted centre of the body's solid colliders.
    Vector3 worldCenterOfMass() const;

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void fields(Fields& f) override;

    // Physics internals.
    detail::BodySlot* slot() const { return slot_; }

protected:
    void onLive() override;
    void onUnlive() override;
    void onRemoved() override;

private:
    friend class detail::PhysicsWorld;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    // Kept while no physics body exists; the body takes them over when created.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    // Accumulated until the next step: velocity change per second, and immediate velocity change.
    Vector3 accel_, deltaV_;
    Vector3 torqueAccel_, deltaW_;  // angular: as torques for the mass-dependent modes
    Vector3 torqueForce_, torqueImpulse_;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool hasSweepFrom_ = false;
    Vector3 sweepFrom_;
    detail::BodySlot* slot_ = nullptr;  // owned by the physics world
};

}  // namespace hv
