// Conversions between the engine's math types and Bullet's, the velocity masks of a body's
// constraints and a shape's smallest half width. Internal to the physics module.
#pragma once

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "math/Math.h"
#include "physics/Rigidbody.h"

namespace hv::detail {

inline btVector3 bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 hv3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion btq(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion hvq(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform pose(Vector3 p, Quaternion q) { return btTransform(btq(q), bt(p)); }

// 1 on the axes a body may move (linear) or turn (angular) along, 0 on the frozen ones.
inline Vector3 linearMask(int constraints) {
    return {(constraints & RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            (constraints & RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            (constraints & RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
inline Vector3 angularMask(int constraints) {
    return {(constraints & RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            (constraints & RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            (constraints & RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Half the shape's smallest width (from its bounds): how far it may move in a step and still
// overlap everything it passed.
inline float minHalfExtent(const btCollisionShape* s) {
    btVector3 lo, hi;
    s->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 h = (hi - lo) * 0.5f;
    return std::max(0.0f, std::min({h.x(), h.y(), h.z()}));
}

}  // namespace hv::detail
