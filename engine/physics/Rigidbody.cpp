/*
 * Holds a body's settings and motion requests, and hands them to the physics world and its Bullet
 * body when they exist. Setters reject non-finite input, store the accepted value in the
 * component, and only then touch the slot, so the same calls work before a body is created.
 * Velocity getters read the live body first and fall back to the stored copy. Forces, torques and
 * moves are only recorded here, for the next physics step to consume. The onLive, onUnlive and
 * onRemoved hooks report the component's life cycle to the world.
 */
#include "physics/Rigidbody.h"

#include <cmath>

#include "base/Log.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "physics/BulletConvert.h"
#include "physics/PhysicsWorld.h"

namespace hv {

HV_REGISTER_COMPONENT(Rigidbody);

using detail::angularMask;
using detail::bt;
using detail::hv3;
using detail::linearMask;

namespace {

// Returns true when the value must be dropped, so callers leave at once with their state
// unchanged. The test has to precede any clamp: NaN < 1e-7f is false, so setMass's lower bound
// alone would let NaN through.
bool refuse(const Rigidbody& rb, const char* what, bool ok) {
    if (ok) return false;
    Log::warning(str("Rigidbody on \"", rb.gameObject().transform().path(), "\": refused non-finite ", what));
    return true;
}

}  // namespace

// Velocities, pending forces, move requests and slot_ keep their defaults, so a copy starts at
// rest and never shares the original's slot.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      constraints_(o.constraints_) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::fields(Fields& f) {
    f("mass", mass_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
    f("useGravity", useGravity_);
    f("isKinematic", isKinematic_);
    f("constraints", constraints_);
}

void Rigidbody::setMass(float m) {
    if (refuse(*this, "mass", std::isfinite(m))) return;
    // Zero and negative masses are raised too, so a mass set here never makes addForce divide by
    // zero.
    if (m < 1e-7f) {
        Log::warning(str("Rigidbody on \"", transform().path(), "\": mass ", m, " clamped to 1e-07"));
        m = 1e-7f;
    }
    // Compared after the clamp: setting 0 twice notifies the world at most once, since the second
    // call already finds 1e-07 stored.
    if (m == mass_) return;
    mass_ = m;
    if (slot_)
        if (auto* w = detail::PhysicsWorld::active()) w->bodyChanged(this);
}

void Rigidbody::setDrag(float d) {
    if (refuse(*this, "drag", std::isfinite(d))) return;
    // Negative drag becomes 0; -2 is stored as 0.
    drag_ = std::max(0.0f, d);
    if (slot_)
        if (auto* w = detail::PhysicsWorld::active()) w->applyBodySettings(*slot_);
}

void Rigidbody::setAngularDrag(float d) {
    if (refuse(*this, "angular drag", std::isfinite(d))) return;
    angularDrag_ = std::max(0.0f, d);
    if (slot_)
        if (auto* w = detail::PhysicsWorld::active()) w->applyBodySettings(*slot_);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (slot_)
        if (auto* w = detail::PhysicsWorld::active()) w->applyBodySettings(*slot_);
}

void Rigidbody::setIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (slot_)
        if (auto* w = detail::PhysicsWorld::active()) w->bodyChanged(this);
}

void Rigidbody::setConstraints(int c) {
    // Drops bits that name no constraint: 131 (128 + 2 + 1) is stored as 2, FreezePositionX.
    constraints_ = c & RigidbodyConstraints::FreezeAll;
    if (slot_ && slot_->body) {
        // Read before the settings are applied, then written back through the setters, which scale
        // both vectors by the masks of the constraints_ stored above.
        Vector3 v = velocity(), w = angularVelocity();
        if (auto* world = detail::PhysicsWorld::active()) world->applyBodySettings(*slot_);
        setVelocity(v);
        setAngularVelocity(w);
    }
}

void Rigidbody::setFreezeRotation(bool on) {
    // Position bits survive either way: from 2, on gives 114 and off gives 2 again. Off also
    // clears single axes, so 18 becomes 2.
    setConstraints(on ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                      : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

Vector3 Rigidbody::velocity() const {
    // The stored copy answers only while the body is absent or outside the world, as the solver
    // changes the live value without updating velocity_ here.
    if (slot_ && slot_->body && slot_->inWorld) return hv3(slot_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
    if (refuse(*this, "velocity", isFinite(v))) return;
    v = Vector3::Scale(v, linearMask(constraints_));
    velocity_ = v;
    // A kinematic body gets no velocity from here; the value stays in velocity_ only.
    if (slot_ && slot_->body && slot_->inWorld && !isKinematic_) {
        slot_->body->setLinearVelocity(bt(v));
        // A sleeping body would not move with its new velocity unless woken. Setting zero leaves
        // it asleep.
        if (v.sqrMagnitude() > 0) slot_->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (slot_ && slot_->body && slot_->inWorld) return hv3(slot_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    if (refuse(*this, "angular velocity", isFinite(w))) return;
    w = Vector3::Scale(w, angularMask(constraints_));
    angularVelocity_ = w;
    if (slot_ && slot_->body && slot_->inWorld && !isKinematic_) {
        slot_->body->setAngularVelocity(bt(w));
        if (w.sqrMagnitude() > 0) slot_->body->activate(true);
    }
}

void Rigidbody::addForce(Vector3 f, ForceMode mode) {
    if (refuse(*this, "force", isFinite(f))) return;
    if (isKinematic_) return;
    // Four modes reduce to two sums. With mass 2 and f = (10, 0, 0), Force adds 5 to accel_.x and
    // Acceleration adds 10; Impulse adds 5 to deltaV_.x and VelocityChange adds 10. The division
    // uses the mass at the time of the call, so a later setMass does not rescale what is already
    // summed.
    switch (mode) {
        case ForceMode::Force: accel_ += f / mass_; break;
        case ForceMode::Acceleration: accel_ += f; break;
        case ForceMode::Impulse: deltaV_ += f / mass_; break;
        case ForceMode::VelocityChange: deltaV_ += f; break;
    }
    if (slot_ && slot_->body) slot_->body->activate(true);
}

void Rigidbody::addRelativeForce(Vector3 f, ForceMode mode) { addForce(transform().transformDirection(f), mode); }

void Rigidbody::addTorque(Vector3 t, ForceMode mode) {
    if (refuse(*this, "torque", isFinite(t))) return;
    if (isKinematic_) return;
    // Unlike forces, mass-dependent torques are not divided here: each mode keeps its own sum, and
    // torqueForce_ and torqueImpulse_ still hold plain torques.
    switch (mode) {
        case ForceMode::Force: torqueForce_ += t; break;
        case ForceMode::Acceleration: torqueAccel_ += t; break;
        case ForceMode::Impulse: torqueImpulse_ += t; break;
        case ForceMode::VelocityChange: deltaW_ += t; break;
    }
    if (slot_ && slot_->body) slot_->body->activate(true);
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::setPosition(Vector3 p) {
    if (refuse(*this, "position", isFinite(p))) return;
    transform().setPosition(p);
}

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setRotation(Quaternion q) {
    if (refuse(*this, "rotation", isFinite(q))) return;
    transform().setRotation(q.normalized());
}

void Rigidbody::movePosition(Vector3 p) {
    if (refuse(*this, "position", isFinite(p))) return;
    movePosition_ = p;
    hasMovePosition_ = true;
    // With no slot or no active world there is no step to carry out the move, so the object is
    // placed at once. Otherwise the last call before the step wins.
    if (!slot_ || !detail::PhysicsWorld::active()) transform().setPosition(p);
}

void Rigidbody::moveRotation(Quaternion q) {
    if (refuse(*this, "rotation", isFinite(q))) return;
    moveRotation_ = q.normalized();
    hasMoveRotation_ = true;
    if (!slot_ || !detail::PhysicsWorld::active()) transform().setRotation(moveRotation_);
}

void Rigidbody::sweepFrom(Vector3 from) {
    if (refuse(*this, "sweep start", isFinite(from))) return;
    sweepFrom_ = from;
    hasSweepFrom_ = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // The offset is in the body's frame: it is rotated but not scaled. Without a slot it is zero
    // and the result is the object's position.
    Vector3 com = slot_ ? slot_->com : Vector3::zero;
    return transform().position() + transform().rotation() * com;
}

void Rigidbody::sleep() {
    if (slot_ && slot_->body && !isKinematic_) {
        // Velocities are cleared before the state changes, so a later wakeUp does not resume the
        // old motion.
        slot_->body->setLinearVelocity(btVector3(0, 0, 0));
        slot_->body->setAngularVelocity(btVector3(0, 0, 0));
        slot_->body->setActivationState(ISLAND_SLEEPING);
    }
    velocity_ = angularVelocity_ = Vector3::zero;
}

void Rigidbody::wakeUp() {
    if (slot_ && slot_->body) slot_->body->activate(true);
}

// Kinematic bodies and those without a Bullet body report false.
bool Rigidbody::isSleeping() const {
    return slot_ && slot_->body && !isKinematic_ && slot_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::onLive() {
    if (auto* w = detail::PhysicsWorld::active()) w->bodyLive(this);
}

void Rigidbody::onUnlive() {
    // Cleared before the slot test, so it also happens when there is no slot.
    hasSweepFrom_ = false;  // a body put away does not sweep from before
    if (slot_)
        if (auto* w = detail::PhysicsWorld::active()) w->bodyUnlive(this);
}

void Rigidbody::onRemoved() {
    if (slot_)
        if (auto* w = detail::PhysicsWorld::active()) w->bodyRemoved(this);
}

}  // namespace hv
