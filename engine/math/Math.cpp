/*
 * Implements the larger vector, quaternion, matrix, plane, bounds and colour operations, with glm
 * doing the matrix work. Angles are in degrees at most interfaces and radians inside;
 * Vector3::RotateTowards takes its turn limit in radians. Rotations are built mainly through
 * AngleAxis, which FromToRotation, Euler and the vector turning functions share. Degenerate input
 * such as zero-length vectors or parallel directions is caught by small thresholds and given a
 * fixed fallback instead of a division by nearly zero.
 */
#include "math/Math.h"

#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

namespace hv {

float Mathf::SmoothDamp(float cur, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = cur - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. target is then moved to match, which is why original
    // is kept for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = cur - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((original - cur > 0.0f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0.0f ? (out - original) / deltaTime : 0.0f;
    }
    return out;
}

float Vector2::Angle(Vector2 a, Vector2 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    return Mathf::Acos(Dot(a, b) / d) * Mathf::Rad2Deg;
}

std::string Vector2::toString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
    return buf;
}

// Crossing with up fails when v is itself nearly vertical, so right is used there. A zero vector
// gives right.
Vector3 Vector3::AnyPerpendicular(Vector3 v) {
    Vector3 n = v.normalized();
    if (n == zero) return right;
    Vector3 other = std::fabs(n.y) < 0.99f ? up : right;
    return Cross(other, n).normalized();
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    return Mathf::Acos(Dot(a, b) / d) * Mathf::Rad2Deg;
}

// The sign tells which side of axis the turn lies on: from (1,0,0) to (0,1,0) is +90 about (0,0,1)
// and -90 about (0,0,-1). A zero dot product counts as positive.
float Vector3::SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    float angle = Angle(a, b);
    float s = Dot(axis, Cross(a, b));
    return s < 0.0f ? -angle : angle;
}

// Turns the direction and blends the length separately. Halfway from (2,0,0) to (0,4,0) is a
// vector of length 3 at 45 degrees, where a straight blend would be shorter.
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float cosA = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float angle = std::acos(cosA);
    float len = la + (lb - la) * t;
    if (angle < 1e-5f) return LerpUnclamped(na, nb, t).normalized() * len;
    Vector3 axis = Cross(na, nb);
    if (axis.sqrMagnitude() < 1e-12f) axis = AnyPerpendicular(na);  // antiparallel: any turning plane
    Quaternion q = Quaternion::AngleAxis(angle * t * Mathf::Rad2Deg, axis);
    return (q * na).normalized() * len;
}

// The turn and the length change have independent limits, and neither passes the target. If either
// vector is almost zero there is no direction to turn, so it moves in a straight line.
Vector3 Vector3::RotateTowards(Vector3 cur, Vector3 target, float maxRadians, float maxMagnitudeDelta) {
    float lc = cur.magnitude(), lt = target.magnitude();
    if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(cur, target, maxMagnitudeDelta);
    float angle = Angle(cur, target) * Mathf::Deg2Rad;
    float len = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
    if (angle < 1e-6f) return target.normalized() * len;
    float turn = Mathf::Min(angle, maxRadians);
    Vector3 axis = Cross(cur, target);
    if (axis.sqrMagnitude() < 1e-12f) axis = AnyPerpendicular(cur);
    return (Quaternion::AngleAxis(turn * Mathf::Rad2Deg, axis) * cur.normalized()) * len;
}

Vector3 Vector3::SmoothDamp(Vector3 cur, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = cur - target;
    Vector3 original = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = cur - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vector3 out = target + (change + temp) * e;
    // A positive dot product means the step went past the target as seen from cur, so the result
    // is pinned there and the velocity becomes zero.
    if (Dot(original - cur, out - original) > 0.0f) {
        out = original;
        velocity = deltaTime > 0.0f ? (out - original) / deltaTime : zero;
    }
    return out;
}

std::string Vector3::toString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

// A quaternion stores the sine and cosine of half the angle: 90 degrees about y gives (0, 0.707,
// 0, 0.707). A zero axis gives identity.
Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero) return identity;
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Applied to a vector, the product turns about z first, then x, then y. eulerAngles undoes exactly
// this order, so the two must change together.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up) * AngleAxis(xDeg, Vector3::right) * AngleAxis(zDeg, Vector3::forward);
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to 360 itself; this keeps the result below
    // 360.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 Quaternion::eulerAngles() const {
    glm::mat3 r = glm::mat3_cast(normalized().glm());
    // glm matrices are column-major: element (row i, col j) is r[j][i].
    float m12 = r[2][1], m02 = r[2][0], m22 = r[2][2], m10 = r[0][1], m11 = r[1][1], m00 = r[0][0], m20 = r[0][2];
    // For the y-x-z order, m12 is -sin(x). Rounding can push it slightly outside -1..1, where asin
    // would give NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx), ey, ez;
    // Within about 0.26 degrees of straight up or down, cos(x) is so small that the atan2 inputs
    // below carry almost no information.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {  // gimbal lock: put the whole yaw in y
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {wrap360(ex * Mathf::Rad2Deg), wrap360(ey * Mathf::Rad2Deg), wrap360(ez * Mathf::Rad2Deg)};
}

// The axes must be unit length, mutually perpendicular and satisfy x cross y = z, since quat_cast
// expects a pure rotation matrix.
static Quaternion fromBasis(Vector3 x, Vector3 y, Vector3 z) {
    glm::mat3 m(x.glm(), y.glm(), z.glm());  // columns
    return Quaternion(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = forward.normalized();
    if (z == Vector3::zero) return identity;
    Vector3 x = Vector3::Cross(up, z);
    if (x.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward, z);  // up parallel to forward
    x.normalize();
    // Recomputed from z and x, so the caller's up need not be perpendicular to forward; forward is
    // matched exactly and up only as closely as possible.
    Vector3 y = Vector3::Cross(z, x);
    return fromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    float d = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return identity;
    // Opposite directions have a zero cross product, so a half turn about any perpendicular axis
    // is used.
    if (d < -0.999999f) return AngleAxis(180.0f, Vector3::AnyPerpendicular(a));
    Vector3 axis = Vector3::Cross(a, b);
    return AngleAxis(std::acos(d) * Mathf::Rad2Deg, axis);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // The isfinite test is needed because a NaN length passes the comparison before it.
    if (m < 1e-12f || !std::isfinite(m)) return identity;
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.normalized();
    b = b.normalized();
    float d = Dot(a, b);
    // q and -q are the same rotation; negating one when the dot product is negative selects the
    // shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

// The absolute value treats q and -q as equal, and doubling undoes the half angle. Rotations
// closer than about 0.16 degrees read as 0, which lets RotateTowards return its goal exactly.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    if (d > 0.999999f) return 0.0f;
    return std::acos(Mathf::Min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The step is a fraction of the whole angle: 30 degrees allowed out of 90 gives t = 1/3.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

std::string Quaternion::toString() const {
    char buf[112];
    std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
    return buf;
}

// Points are scaled, then rotated, then moved. With scale 2, a 90 degree turn about y and position
// (5,0,0), the point (0,0,1) ends at (7,0,0).
Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pos.glm()) * glm::mat4_cast(rot.glm()) *
                  glm::scale(glm::mat4(1.0f), scale.glm());
    return {m};
}
Matrix4x4 Matrix4x4::Translate(Vector3 v) { return {glm::translate(glm::mat4(1.0f), v.glm())}; }
Matrix4x4 Matrix4x4::Scale(Vector3 v) { return {glm::scale(glm::mat4(1.0f), v.glm())}; }
Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return {glm::mat4_cast(q.glm())}; }

// Left-handed, so the view looks along +z, with clip depth from -1 to 1. fovDeg is the vertical
// angle.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    return {glm::perspectiveLH_NO(glm::radians(fovDeg), aspect, zNear, zFar)};
}
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return {glm::orthoLH_NO(left, right, bottom, top, zNear, zFar)};
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
    glm::vec4 r = m * glm::vec4(p.glm(), 1.0f);
    // Keeps the perspective divide finite for points in the camera plane, where w is 0.
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}
// Skips the divide by w, so it suits matrices without projection. multiplyVector uses w = 0, which
// drops the translation.
Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const { return Vector3(glm::vec3(m * glm::vec4(p.glm(), 1.0f))); }
Vector3 Matrix4x4::multiplyVector(Vector3 v) const { return Vector3(glm::vec3(m * glm::vec4(v.glm(), 0.0f))); }
Vector4 Matrix4x4::operator*(Vector4 v) const {
    glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, v.w);
    return {r.x, r.y, r.z, r.w};
}

// Solves for the point where Dot(normal, p) + distance is 0. From (0,5,0) heading down to the
// plane y = 0, enter is 5. A plane behind the origin returns false with a negative enter.
bool Plane::raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction, normal);
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-8f) {
        enter = 0.0f;
        return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
}

bool Bounds::contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& b) const {
    Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

// Clips the ray against the three pairs of faces and keeps the overlap of the t ranges. For a box
// from -1 to 1 and a ray from (0,0,-5) along +z, z gives 4..6 and distance is 4. It is measured in
// lengths of direction and written only on a hit.
bool Bounds::intersectRay(const Ray& r, float* distance) const {
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    Vector3 lo = min(), hi = max();
    for (int i = 0; i < 3; ++i) {
        float o = r.origin[i], d = r.direction[i];
        // A ray parallel to these faces never crosses them, so it either lies between them or
        // misses; this also avoids dividing by zero.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = Mathf::Max(tmin, t1);
        tmax = Mathf::Min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0.0f) return false;
    // A negative tmin means the ray starts inside the box, reported as distance 0.
    if (distance) *distance = tmin < 0.0f ? 0.0f : tmin;
    return true;
}

std::uint32_t Color::toRGBA8() const {
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128. Red ends up in the lowest byte and alpha
    // in the highest.
    auto c = [](float v) { return static_cast<std::uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
}

}  // namespace hv
