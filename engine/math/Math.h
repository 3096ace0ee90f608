// Game maths: left-handed, Y up, Z forward. Euler angles in degrees, applied Z, then X, then Y
// (rotation = Ry * Rx * Rz), read back in 0..360. Every blend clamps its fraction to 0..1.
// Degenerate inputs (zero-length vectors, antiparallel directions) give defined results, never NaN.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hv {

// Supplies the engine's scalar, vector, rotation, matrix, shape and colour maths as small value
// types that are passed and returned by copy. Mathf holds the scalar helpers, and the vector and
// colour blends clamp their fraction through it. Quaternion and Matrix4x4 hand products and
// inverses to glm, with Quaternion converting on the way in and out. Ray and Plane normalise in
// their constructors, and their distance methods rely on that unit length, so code that writes
// those fields directly has to keep it. There is no mutable shared state: smoothing keeps its
// velocity in a variable the caller owns.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not a rounding tolerance: adding it to 1 gives 1 again. Use
    // Approximately to compare computed values.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    // v must be above the lowest int, whose positive counterpart does not fit in an int.
    static int Abs(int v) { return v < 0 ? -v : v; }
    // When either argument is NaN the comparison is false and b is returned, so the order of the
    // arguments matters for Min and Max alike.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // Needs lo <= hi. NaN fails both comparisons and passes through unchanged, so clamping does
    // not remove it.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // Zero counts as positive, so the result is 1 or -1 and never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    // The clamp absorbs rounding: a dot product of two unit vectors can come out as 1.0000001, for
    // which std::asin and std::acos would return NaN.
    static float Asin(float v) { return std::asin(Clamp(v, -1.0f, 1.0f)); }
    static float Acos(float v) { return std::acos(Clamp(v, -1.0f, 1.0f)); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float b, float e) { return std::pow(b, e); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    static float Round(float v) { return std::nearbyint(v); }  // halves to even
    // Floors before the cast because a cast alone cuts toward zero: -1.5 gives -2 here, where the
    // plain cast would give -1. In all three conversions the rounded value must fit in an int, as
    // the cast is undefined otherwise.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives
    // 4.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

    // At t = 1 this computes a + (b - a), which rounding can leave slightly off b, so don't test
    // for arrival with an exact comparison.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works for a falling range: a = 10, b = 0, v = 7.5 gives -2.5 / -10 = 0.25. Equal ends
    // return 0 instead of dividing by zero.
    static float InverseLerp(float a, float b, float v) {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    // Wraps t into 0..length. Flooring rather than truncating makes negative input wrap upward: t
    // = -30 with length 360 floors to -1 and gives 330. The clamp catches rounding that would land
    // just outside the range.
    static float Repeat(float t, float length) {
        if (length == 0.0f) return 0.0f;
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Folds a sawtooth of twice the length into a triangle wave. With length 3, t = 4 stays 4
    // after the wrap and gives 3 - |4 - 3| = 2, on the way back down. A zero length gives 0.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference from a to b, in -180..180.
    static float DeltaAngle(float a, float b) {
        // From 350 to 10 the raw difference of -340 wraps to 20. From 10 to 350 it wraps to 340,
        // which is over half a turn and becomes -20. An exact half turn stays +180.
        float d = Repeat(b - a, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    // The result is not wrapped back into 0..360: halfway from 350 to 10 is 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // The early return lands exactly on target, so repeated steps neither overshoot nor oscillate.
    // A negative maxDelta moves away from target.
    static float MoveTowards(float cur, float target, float maxDelta) {
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + Sign(target - cur) * maxDelta;
    }
    // Steps along the shorter way round. From 350 toward 10, a maxDelta of 5 gives 355, while 30
    // returns the target itself, 10. A step of exactly 20 fails the strict test and gives 370, the
    // same direction one turn up, so compare results with DeltaAngle rather than directly.
    static float MoveTowardsAngle(float cur, float target, float maxDelta) {
        float d = DeltaAngle(cur, target);
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(cur, cur + d, maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t^2 - 2t^3 has zero slope at both ends, so motion starts and stops gently. t
        // = 0.25 becomes 0.1875 - 0.03125 = 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static float SmoothDamp(float cur, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
    static float SmoothDampAngle(float cur, float target, float& velocity, float smoothTime, float deltaTime,
                                 float maxSpeed = Infinity) {
        // Moves target to the equivalent angle within half a turn of cur, so the plain damping
        // takes the shorter way. With cur = 350 and target = 10 it damps toward 370, and the
        // result can therefore leave 0..360.
        target = cur + DeltaAngle(cur, target);
        return SmoothDamp(cur, target, velocity, smoothTime, deltaTime, maxSpeed);
    }
    // The tolerance grows with the larger magnitude and has a floor of about 9.5e-7 for values
    // near zero. Around 1000 it is about 0.001.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
    }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Only declared here because a constexpr member of the struct's own type needs the complete
    // type. The inline constexpr definitions follow the struct, where every file that includes
    // this header can share them.
    static const Vector2 zero, one, up, down, left, right;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // A vector of length 1e-5 or less becomes zero rather than a direction made mostly of rounding
    // noise. Callers that need a unit vector must handle that zero result.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void normalize() { *this = normalized(); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    // Equality within a small tolerance, as game code compares positions.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Vectors differ from a distance of about 1e-5, the root of the 1e-10 used in the equality
    // test. Such equality does not chain: a == b and b == c does not prove a == c, so it is unfit
    // for hashing or sorting.
    bool operator!=(Vector2 o) const { return !(*this == o); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
        Vector2 d = target - cur;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: the first test then fails even at the
        // target, and d / m would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return cur + d / m * maxDelta;
    }
    // Compares squared lengths, so the root is taken only when the vector has to shrink. (3, 4)
    // with maxLength 2.5 has 25 > 6.25, is scaled by 2.5 / 5 and gives (1.5, 2).
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength && sq > 0.0f) return v * (maxLength / std::sqrt(sq));
        return v;
    }
    static float Angle(Vector2 a, Vector2 b);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    std::string toString() const;
};
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected, with z = 0. The way
    // back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    glm::vec3 glm() const { return {x, y, z}; }
    explicit operator Vector2() const { return {x, y}; }

    static const Vector3 zero, one, up, down, left, right, forward, back;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void normalize() { *this = normalized(); }
    // There is no range check: any index other than 0 and 1 refers to z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Equality within a small tolerance, as game code compares positions.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Uses the same distance of about 1e-5 as Vector2, whatever the size of the coordinates.
    bool operator!=(Vector3 o) const { return !(*this == o); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: right x up gives forward, and up x right gives
    // back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Turns the direction by the fraction t of the angle between a and b, and blends the length linearly.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        // Returning target also covers a zero distance, so the division below never sees m = 0,
        // even with a negative maxDelta.
        if (m <= maxDelta || m == 0.0f) return target;
        return cur + d / m * maxDelta;
    }
    // Turns cur toward target by at most maxRadians and changes its length by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 cur, Vector3 target, float maxRadians, float maxMagnitudeDelta);
    static Vector3 SmoothDamp(Vector3 cur, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = Mathf::Infinity);
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(Vector3 a, Vector3 b);
    // Angle from a to b in degrees, signed by the turn about axis.
    static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength && sq > 0.0f) return v * (maxLength / std::sqrt(sq));
        return v;
    }
    // Dividing by the squared length means onNormal need not be unit length. One shorter than
    // about 1e-6 has no usable direction and gives zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = onNormal.sqrMagnitude();
        if (sq < 1e-12f) return zero;
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // Removes the part of v along planeNormal. With a zero normal nothing is removed and v comes
    // back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // normal must be unit length, as nothing here divides by its length. (1, -1, 0) off a floor
    // has a dot product of -1, so 2 * up is added and the result is (1, 1, 0).
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(normal, dir)); }
    // Any unit vector perpendicular to v (v need not be normalised; zero gives right).
    static Vector3 AnyPerpendicular(Vector3 v);
    std::string toString() const;
};
inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Exact, component by component, unlike the tolerant comparison of Vector2 and Vector3.
    bool operator==(const Vector4& o) const = default;
};

// A rotation stored as x, y, z, w, where w defaults to 1 so that a default value is the identity
// and not an invalid all-zero quaternion. Rotating vectors and comparing rotations assume unit
// length; the component constructor does not normalise.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    // The constructor called here takes w first, unlike the one in this struct. Swapping the order
    // would compile and silently give a different rotation.
    glm::quat glm() const { return glm::quat(w, x, y, z); }

    static const Quaternion identity;

    // Euler angles in degrees: rotation = Ry(y) * Rx(x) * Rz(z).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles read back, each in 0..360.
    Vector3 eulerAngles() const;
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Forward (Z) along forward, up as close to up as possible; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // glm divides the conjugate by the squared length, so the result is also right for a q that
    // has drifted from unit length.
    static Quaternion Inverse(Quaternion q) { return Quaternion(glm::inverse(q.glm())); }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    Quaternion normalized() const;

    // The right-hand rotation is applied first: (a * b) * v equals a * (b * v). The product is not
    // renormalised, so long chains of products slowly drift from unit length.
    Quaternion operator*(Quaternion o) const { return Quaternion(glm() * o.glm()); }
    Vector3 operator*(Vector3 v) const { return Vector3(glm() * v.glm()); }
    // Same rotation (q and -q are equal) within a small tolerance.
    bool operator==(Quaternion o) const { return std::fabs(Dot(*this, o)) > 0.999995f; }
    // For unit quaternions the absolute dot product is the cosine of half the angle between them,
    // so 0.999995 means that rotations less than about 0.36 degrees apart count as equal. Slow
    // turns compared frame by frame can therefore look unchanged.
    bool operator!=(Quaternion o) const { return !(*this == o); }
    std::string toString() const;
};
inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

struct Matrix4x4 {
    glm::mat4 m{1.0f};  // column-major

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    // Left-handed view-space projections, depth mapped to -1..1 (view looks along +Z).
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // m must be invertible. A scale of zero on an axis makes the determinant zero, and glm does
    // not check for it.
    Matrix4x4 inverse() const { return {glm::inverse(m)}; }
    Matrix4x4 transpose() const { return {glm::transpose(m)}; }
    // glm indexes by column first, so row and col swap here. A translation sits in column 3:
    // get(0, 3) is its x.
    float get(int row, int col) const { return m[col][row]; }
    void set(int row, int col, float v) { m[col][row] = v; }
    Vector3 multiplyPoint(Vector3 p) const;      // with the projective divide
    Vector3 multiplyPoint3x4(Vector3 p) const;   // affine
    Vector3 multiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const;
    // Applies o first and then this matrix, so a child's world matrix is parent * local.
    Matrix4x4 operator*(const Matrix4x4& o) const { return {m * o.m}; }
};

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Ray() = default;
    // Normalising makes the distance in getPoint a length in world units. A zero d stays zero, and
    // getPoint then returns the origin for every distance.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;  // plane: dot(normal, p) + distance = 0
    Plane() = default;
    // distance is computed from the member normal, already normalised because members are
    // initialised in the order they are declared, so normal must stay declared before distance.
    // Normal (0, 2, 0) through (0, 3, 0) stores (0, 1, 0) and -3, which puts (0, 5, 0) at distance
    // 2.
    Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // d is stored as given and not rescaled with the normal, so it must belong to the unit normal.
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // The winding picks the side the normal faces: (0,0,0), (0,0,1), (1,0,0) gives up. Points on
    // one line have a zero cross product, which leaves a zero normal and a distance of 0 for every
    // point.
    Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Vector3::Cross(b - a, c - a), a) {}
    float getDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    // A point exactly on the plane is not on the positive side.
    bool getSide(Vector3 p) const { return getDistanceToPoint(p) > 0.0f; }
    Vector3 closestPointOnPlane(Vector3 p) const { return p - normal * getDistanceToPoint(p); }
    // Distance along the ray to the plane; false when parallel or behind (enter is then 0 or negative).
    bool raycast(const Ray& ray, float& enter) const;
};

// An axis-aligned box kept as its centre and half its size, while the constructor takes the full
// size. A default box is a point at the origin, not an empty box, so start from the first point
// before encapsulating others, or the origin is included too.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // extents has to be set first, as center is derived from it. lo = 0 and hi = 4 give extents 2
    // and center 2. Expects lo <= hi on each axis, since a swapped pair gives negative extents.
    void setMinMax(Vector3 lo, Vector3 hi) { extents = (hi - lo) * 0.5f; center = lo + extents; }
    void encapsulate(Vector3 p) { setMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    // Adding two opposite corners is enough, because the box is aligned with the axes.
    void encapsulate(const Bounds& b) { encapsulate(b.min()); encapsulate(b.max()); }
    // amount is added to the full size, so each face moves by half of it.
    void expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    bool contains(Vector3 p) const;
    bool intersects(const Bounds& b) const;
    bool intersectRay(const Ray& r, float* distance = nullptr) const;
    // Clamps each axis separately. A point inside the box is returned unchanged rather than moved
    // to the surface.
    Vector3 closestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The low edges are inside and the high edges outside, so a point on the border between two
    // adjoining rectangles belongs to just one of them. A zero or negative width or height
    // contains nothing.
    bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict comparisons: rectangles that only share an edge do not overlap.
    bool overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
    bool operator==(const Rect&) const = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;
    // From 0..255 components.
    static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        // Components are not clamped, so an input above 255 gives a value above 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour. None of these operators clamps, so sums and products can
    // leave 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color& o) const {
        // The tolerance of 1e-4 is well below one 8-bit step (1 / 255, about 0.0039), so
        // neighbouring 8-bit levels still compare as different.
        return std::fabs(r - o.r) < 1e-4f && std::fabs(g - o.g) < 1e-4f && std::fabs(b - o.b) < 1e-4f &&
               std::fabs(a - o.a) < 1e-4f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }
    std::uint32_t toRGBA8() const;  // r in the lowest byte
};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// Not the pure mix of red and green: it does not compare equal to (1, 1, 0).
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
// Black with zero alpha, so blending from it toward an opaque colour also passes through darker
// shades.
inline constexpr Color Color::clear{0, 0, 0, 0};

// True when every component is a finite number.
inline bool isFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Tests only for NaN and infinity; a finite quaternion need not be unit length.
inline bool isFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace hv
