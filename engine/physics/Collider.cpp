/*
 * Turns collider settings into three things: Bullet shapes for the simulation, world-space
 * triangles, and bounds that need no running physics. Settings arrive through the setters, which
 * check sizes at once, or through fields(), which does not, so createShape cleans sizes again and
 * the bounds clamp them. A change does not rebuild anything here: shapeChanged tells the active
 * physics world, provided the collider has a slot there. Shapes leave out the centre offset but
 * include the object's scale, while triangles and bounds apply the centre first and then the
 * object's matrix.
 */
#include "physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "base/Log.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Shapes.h"
#include "core/Transform.h"
#include "physics/BulletConvert.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace hv {

HV_REGISTER_COMPONENT(BoxCollider);
HV_REGISTER_COMPONENT(SphereCollider);
HV_REGISTER_COMPONENT(CapsuleCollider);
HV_REGISTER_COMPONENT(MeshCollider);

namespace {

constexpr float kMinExtent = 0.001f;   // smallest size a setting may give
constexpr float kMinScaled = 0.0001f;  // smallest size after the object's scale (silent)

std::string who(const Collider& c) {
    std::string t = c.typeName();
    return str(t.empty() ? "Collider" : t, " on \"", c.gameObject().transform().path(), "\"");
}

// A size setting made usable: non-finite values fall back to def, tiny or negative ones are
// clamped; both are logged.
// Set from code the report is always written; when building shapes, once per collider.
float sane(const Collider& c, float v, float def, const char* what, bool always = false) {
    // The order of the test matters: firstBadSettingReport sets its flag when called, so with
    // always true it is not reached and a setter's report does not use up the one report kept for
    // shape building.
    if (!std::isfinite(v)) {
        if (always || c.firstBadSettingReport()) Log::warning(str(who(c), ": ", what, " is not a number; using ", def));
        return def;
    }
    if (v < kMinExtent) {
        // The magnitude is kept where it is large enough: -2 becomes 2, while 0 and -0.0005 both
        // become 0.001.
        float r = std::max(std::fabs(v), kMinExtent);
        if (always || c.firstBadSettingReport())
            Log::warning(str(who(c), ": degenerate ", what, " ", v, " clamped to ", r));
        return r;
    }
    return v;
}

// Signs are dropped so that a mirrored scale still gives a positive size: (-3, 1, 2) gives 3.
float absMax(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

void appendShapeMesh(ShapeKind kind, Vector3 scale, Vector3 offset, std::vector<Vector3>& v, std::vector<int>& idx) {
    const ShapeMesh& m = Shapes::mesh(kind);
    // Taken before any vertex is added, so the mesh's own indices, which start at 0, are shifted
    // past whatever the caller already had in v.
    int base = static_cast<int>(v.size());
    for (const Vector3& p : m.positions) v.push_back(Vector3::Scale(p, scale) + offset);
    for (std::uint32_t i : m.indices) idx.push_back(base + static_cast<int>(i));
}

// A capsule along axis, centre c, wound so that cross(b - a, c - a) points outward.
void appendCapsule(float r, float h, int axis, Vector3 c, std::vector<Vector3>& v, std::vector<int>& idx) {
    // With these values there are 10 rings of 16 vertices: two poles, four rings per cap, and the
    // last ring of each cap lies where the straight part begins.
    const int seg = 16, half = 4;  // around, and rings per cap
    // Half the length of the straight part: r 0.5 and h 2 give 0.5. A height below 2r gives 0,
    // which leaves a sphere of radius r.
    float cyl = std::max(0.0f, h * 0.5f - r);
    auto put = [&](float along, float radial, float ang) {
        float a = radial * std::cos(ang), b = radial * std::sin(ang);
        Vector3 p;
        if (axis == 0) p = {along, a, b};
        else if (axis == 1) p = {a, along, b};
        else p = {a, b, along};
        v.push_back(p + c);
    };
    int base = static_cast<int>(v.size());
    // Rings from the bottom pole to the top pole.
    std::vector<std::pair<float, float>> rings;  // (along, radial)
    // A pole is a full ring of radius 0, so its 16 vertices coincide. That keeps the index
    // arithmetic uniform, and tri drops the empty triangles it produces.
    rings.push_back({-cyl - r, 0});
    for (int i = 1; i <= half; ++i) {
        float t = Mathf::PI * 0.5f * (1.0f - static_cast<float>(i) / half);
        rings.push_back({-cyl - r * std::sin(t), r * std::cos(t)});
    }
    for (int i = 0; i < half; ++i) {
        float t = Mathf::PI * 0.5f * static_cast<float>(i) / half;
        rings.push_back({cyl + r * std::sin(t), r * std::cos(t)});
    }
    rings.push_back({cyl + r, 0});
    for (auto& [along, radial] : rings)
        for (int k = 0; k < seg; ++k) put(along, radial, 2.0f * Mathf::PI * k / seg);
    // k wraps at seg, so the last strip joins back to the first vertex of the ring instead of
    // running into the next ring.
    auto at = [&](size_t ring, int k) { return base + static_cast<int>(ring) * seg + (k % seg); };
    auto tri = [&](int a, int b, int d) {
        Vector3 pa = v[size_t(a)], pb = v[size_t(b)], pd = v[size_t(d)];
        Vector3 n = Vector3::Cross(pb - pa, pd - pa);
        // Drops triangles with almost no area: the collapsed ones at the poles, and the whole
        // middle band when cyl is 0 and its two rings coincide.
        if (n.sqrMagnitude() < 1e-14f) return;
        Vector3 mid = (pa + pb + pd) / 3.0f - c;
        Vector3 out = mid;
        // Measures outward from the nearest point of the capsule's inner segment, not from its
        // centre. Beside the straight part the axial component is 0; on a cap it is the distance
        // past the segment's end, so with cyl 0.5 a mid of 0.8 leaves 0.3.
        out[axis] = mid[axis] > cyl ? mid[axis] - cyl : (mid[axis] < -cyl ? mid[axis] + cyl : 0.0f);
        // The swap is needed because put maps (along, a, b) to the axes with a different
        // handedness for axis 1 than for axes 0 and 2, so one fixed vertex order could not face
        // outward for all three.
        if (Vector3::Dot(n, out) < 0) std::swap(b, d);
        idx.push_back(a);
        idx.push_back(b);
        idx.push_back(d);
    };
    for (size_t r0 = 0; r0 + 1 < rings.size(); ++r0)
        for (int k = 0; k < seg; ++k) {
            tri(at(r0, k), at(r0 + 1, k), at(r0 + 1, k + 1));
            tri(at(r0, k), at(r0 + 1, k + 1), at(r0, k + 1));
        }
}

// Starts at from because the callers append to shared arrays: vertices before it are already in
// world space and must not be transformed again.
void transformAll(const Matrix4x4& m, std::vector<Vector3>& v, size_t from) {
    for (size_t i = from; i < v.size(); ++i) v[i] = m.multiplyPoint3x4(v[i]);
}

btBoxShape* makeBox(Vector3 half) {
    half = {std::max(half.x, kMinScaled), std::max(half.y, kMinScaled), std::max(half.z, kMinScaled)};
    auto* s = new btBoxShape(detail::bt(half));
    // Bullet keeps a box's margin inside its half extents, so it has to shrink with a thin box: a
    // smallest half of 0.5 gets 0.04, one of 0.05 gets 0.01.
    s->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return s;
}

}  // namespace

// ---- Collider ----

Collider::Collider(const Collider& o)
    : Component(o), center_(o.center_), isTrigger_(o.isTrigger_), navigation_(o.navigation_) {}

Collider::~Collider() = default;

void Collider::setCenter(Vector3 c) {
    // Unlike a bad size, a bad centre is not replaced by a default: the old centre stays and no
    // rebuild is requested.
    if (!isFinite(c)) {
        Log::warning(str(who(*this), ": refused non-finite center"));
        return;
    }
    center_ = c;
    shapeChanged();
}

void Collider::setIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    shapeChanged();
}

// Passes the members themselves, so the setters' checks and shapeChanged do not run for values set
// this way.
void Collider::fields(Fields& f) {
    f("center", center_);
    f("isTrigger", isTrigger_);
    f("navigation", navigation_);
}

Matrix4x4 Collider::shapeToWorld() const {
    return transform().localToWorldMatrix() * Matrix4x4::Translate(center_);
}

Bounds Collider::bounds() const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    // A sphere is handled apart because a rotated local box would give bounds that are too large,
    // and because its radius follows the largest scale axis, as in createShape. Radius 0.5 at
    // scale (1, 3, 1) gives a cube of side 3.
    if (auto* s = dynamic_cast<const SphereCollider*>(this)) {
        float r = std::max(std::fabs(s->radius()), kMinExtent) * absMax(transform().lossyScale());
        return Bounds(m.multiplyPoint3x4(center_), Vector3(r, r, r) * 2.0f);
    }
    Bounds local = localBounds();
    Vector3 lo = local.min(), hi = local.max();
    // Starts as a point at the first corner, so the world origin is not drawn into the result.
    Bounds out(m.multiplyPoint3x4(lo), Vector3::zero);
    // The three bits of i pick low or high for x, y and z: 5 is (hi.x, lo.y, hi.z). Corner 0 is
    // already in out.
    for (int i = 1; i < 8; ++i)
        out.encapsulate(m.multiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return out;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk begins at the collider's own object, so a body there wins over one on a parent.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>()) return rb;
    return nullptr;
}

void Collider::shapeChanged() {
    // Without a slot there is no physics object to rebuild; the new settings are simply read when
    // a shape is first made.
    if (slot_)
        if (auto* w = detail::PhysicsWorld::active()) w->colliderChanged(this);
}

void Collider::onLive() {
    // No slot_ test here, unlike the other hooks, since a collider going live for the first time
    // has none yet.
    if (auto* w = detail::PhysicsWorld::active()) w->colliderLive(this);
}

void Collider::onUnlive() {
    if (slot_)
        if (auto* w = detail::PhysicsWorld::active()) w->colliderUnlive(this);
}

void Collider::onRemoved() {
    if (slot_)
        if (auto* w = detail::PhysicsWorld::active()) w->colliderRemoved(this);
}

// ---- BoxCollider ----

void BoxCollider::setSize(Vector3 s) {
    // Each axis is cleaned alone, and what is stored is usable: (2, 0, NaN) becomes (2, 0.001, 1),
    // with two warnings.
    size_ = {sane(*this, s.x, 1, "size.x", true), sane(*this, s.y, 1, "size.y", true), sane(*this, s.z, 1, "size.z", true)};
    shapeChanged();
}

void BoxCollider::fields(Fields& f) {
    Collider::fields(f);
    f("size", size_);
}

Bounds BoxCollider::localBounds() const {
    Vector3 s{std::max(std::fabs(size_.x), kMinExtent), std::max(std::fabs(size_.y), kMinExtent),
              std::max(std::fabs(size_.z), kMinExtent)};
    return Bounds(center(), s);
}

void BoxCollider::appendWorldTriangles(std::vector<Vector3>& v, std::vector<int>& idx) const {
    size_t from = v.size();
    appendShapeMesh(ShapeKind::Cube, localBounds().size(), center(), v, idx);
    transformAll(transform().localToWorldMatrix(), v, from);
}

btCollisionShape* BoxCollider::createShape(Vector3 scale, bool) const {
    Vector3 s{sane(*this, size_.x, 1, "size.x"), sane(*this, size_.y, 1, "size.y"), sane(*this, size_.z, 1, "size.z")};
    Vector3 half = Vector3::Scale(s, scale) * 0.5f;
    // sane has made the sizes positive, so only a mirrored scale can give a negative half: size 2
    // at scale -3 gives 3. makeBox then lifts an axis flattened by a zero scale to kMinScaled.
    return makeBox({std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)});
}

// ---- SphereCollider ----

void SphereCollider::setRadius(float r) {
    radius_ = sane(*this, r, 0.5f, "radius", true);
    shapeChanged();
}

void SphereCollider::fields(Fields& f) {
    Collider::fields(f);
    f("radius", radius_);
}

Bounds SphereCollider::localBounds() const {
    float r = std::max(std::fabs(radius_), kMinExtent);
    return Bounds(center(), Vector3(r, r, r) * 2.0f);
}

void SphereCollider::appendWorldTriangles(std::vector<Vector3>& v, std::vector<int>& idx) const {
    size_t from = v.size();
    float d = 2.0f * std::max(std::fabs(radius_), kMinExtent);
    appendShapeMesh(ShapeKind::Sphere, {d, d, d}, center(), v, idx);
    transformAll(transform().localToWorldMatrix(), v, from);
}

btCollisionShape* SphereCollider::createShape(Vector3 scale, bool) const {
    float r = sane(*this, radius_, 0.5f, "radius") * absMax(scale);
    // The floor applies after scaling, so an object scaled to zero still yields a sphere with a
    // positive radius.
    return new btSphereShape(std::max(r, kMinScaled));
}

// ---- CapsuleCollider ----

void CapsuleCollider::setRadius(float r) {
    radius_ = sane(*this, r, 0.5f, "radius", true);
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = sane(*this, h, 2.0f, "height", true);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::warning(str(who(*this), ": direction ", axis, " is not 0, 1 or 2; using 1 (y)"));
        axis = 1;
    }
    direction_ = axis;
    shapeChanged();
}

void CapsuleCollider::fields(Fields& f) {
    Collider::fields(f);
    f("radius", radius_);
    f("height", height_);
    f("direction", direction_);
}

Bounds CapsuleCollider::localBounds() const {
    float r = std::max(std::fabs(radius_), kMinExtent);
    // Height includes both caps, so it cannot be less than the diameter: radius 0.5 with height
    // 0.6 is treated as height 1.
    float h = std::max(std::fabs(height_), 2.0f * r);
    Vector3 s(2 * r, 2 * r, 2 * r);
    s[std::clamp(direction_, 0, 2)] = h;
    return Bounds(center(), s);
}

void CapsuleCollider::appendWorldTriangles(std::vector<Vector3>& v, std::vector<int>& idx) const {
    size_t from = v.size();
    float r = std::max(std::fabs(radius_), kMinExtent);
    appendCapsule(r, std::max(std::fabs(height_), 2.0f * r), std::clamp(direction_, 0, 2), center(), v, idx);
    transformAll(transform().localToWorldMatrix(), v, from);
}

btCollisionShape* CapsuleCollider::createShape(Vector3 scale, bool) const {
    int axis = direction_;
    // Checked again because fields() can set direction_ without going through setDirection, and
    // axis indexes s below.
    if (axis < 0 || axis > 2) {
        Log::warning(str(who(*this), ": direction ", axis, " is not 0, 1 or 2; using 1 (y)"));
        axis = 1;
    }
    float r = sane(*this, radius_, 0.5f, "radius");
    float h = sane(*this, height_, 2.0f, "height");
    Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // The round cross-section needs a single factor, so the larger of the two axes across the
    // capsule is used. Radius 0.5, height 2, direction 1 and scale (2, 3, 1) give r 1 and h 6.
    float radial = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    r = std::max(r * radial, kMinScaled);
    h *= s[axis];
    // Bullet's capsule height is the distance between the cap centres, so both caps come off: h 6
    // and r 1 give 4.
    float cyl = std::max(0.0f, h - 2.0f * r);
    if (axis == 0) return new btCapsuleShapeX(r, cyl);
    if (axis == 2) return new btCapsuleShapeZ(r, cyl);
    return new btCapsuleShape(r, cyl);
}

// ---- MeshCollider ----

void MeshCollider::setShape(const std::string& name) {
    // The name is not checked here; an unknown one is reported when triangles are gathered. It has
    // no effect while explicit vertices or indices are set.
    shape_ = name;
    shapeChanged();
}

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

void MeshCollider::fields(Fields& f) {
    Collider::fields(f);
    f("shape", shape_);
    f("vertices", vertices_);
    f("indices", indices_);
}

void MeshCollider::localTriangles(std::vector<Vector3>& v, std::vector<int>& idx) const {
    // Either array being filled selects the explicit mesh, so vertices without indices give no
    // triangles instead of falling back to the named shape.
    if (!vertices_.empty() || !indices_.empty()) {
        int n = static_cast<int>(vertices_.size());
        bool bad = indices_.size() % 3 != 0;
        int base = static_cast<int>(v.size());
        for (const Vector3& p : vertices_) {
            if (!isFinite(p)) bad = true;
            // Bad vertices are appended too, so that base + a keeps pointing at the right vertex;
            // only the triangles that use them are left out.
            v.push_back(p + center());
        }
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            // The range tests must come first, as they guard the vertex lookups that follow in the
            // same condition.
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n || !isFinite(vertices_[size_t(a)]) ||
                !isFinite(vertices_[size_t(b)]) || !isFinite(vertices_[size_t(c)])) {
                bad = true;
                continue;
            }
            idx.push_back(base + a);
            idx.push_back(base + b);
            idx.push_back(base + c);
        }
        if (bad) Log::warning(str(who(*this), ": mesh has bad triangles (indices out of range, not in threes, or "
                                              "non-finite vertices); they are skipped"));
        return;
    }
    ShapeKind kind;
    if (!Shapes::fromName(shape_, kind)) {
        Log::warning(str(who(*this), ": unknown shape \"", shape_, "\"; the collider is empty"));
        return;
    }
    appendShapeMesh(kind, Vector3::one, center(), v, idx);
}

Bounds MeshCollider::localBounds() const {
    std::vector<Vector3> v;
    std::vector<int> idx;
    if (vertices_.empty() && indices_.empty()) {
        ShapeKind kind;
        if (Shapes::fromName(shape_, kind)) {
            Bounds b = Shapes::mesh(kind).bounds;
            b.center += center();
            return b;
        }
    }
    for (const Vector3& p : vertices_)
        if (isFinite(p)) v.push_back(p + center());
    // Reached with no finite vertex to measure, for example with an unknown shape name; the bounds
    // are then a point at the centre.
    if (v.empty()) return Bounds(center(), Vector3::zero);
    Bounds b(v[0], Vector3::zero);
    for (const Vector3& p : v) b.encapsulate(p);
    return b;
}

void MeshCollider::appendWorldTriangles(std::vector<Vector3>& v, std::vector<int>& idx) const {
    size_t from = v.size();
    localTriangles(v, idx);
    transformAll(transform().localToWorldMatrix(), v, from);
}

btCollisionShape* MeshCollider::createShape(Vector3 scale, bool convexOnly) const {
    std::vector<Vector3> v;
    std::vector<int> idx;
    localTriangles(v, idx);
    // Callers must accept nullptr: a mesh with no usable triangles has no shape.
    if (idx.empty()) return nullptr;
    // The shape is built without the centre offset (the slot's pose carries it).
    for (Vector3& p : v) p = Vector3::Scale(p - center(), scale);
    if (convexOnly) {
        auto* hull = new btConvexHullShape();
        // Goes through idx, not v, so vertices that no kept triangle uses, including non-finite
        // ones, stay out of the hull. The false puts off the bounds update, which recalcLocalAabb
        // then does once for all points.
        for (int i : idx) hull->addPoint(detail::bt(v[size_t(i)]), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);
        return hull;
    }
    auto* mesh = new btTriangleMesh(true, false);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector3 &a = v[size_t(idx[i])], &b = v[size_t(idx[i + 1])], &c = v[size_t(idx[i + 2])];
        // Tested after scaling, so triangles flattened by a zero scale axis are dropped as well.
        if (Vector3::Cross(b - a, c - a).sqrMagnitude() < 1e-16f) continue;
        mesh->addTriangle(detail::bt(a), detail::bt(b), detail::bt(c), false);
    }
    if (mesh->getNumTriangles() == 0) {
        Log::warning(str(who(*this), ": every triangle is degenerate; the collider is empty"));
        // No shape refers to the mesh yet, so it has to be freed here.
        delete mesh;
        return nullptr;
    }
    auto* shape = new btBvhTriangleMeshShape(mesh, true);
    // Bullet's shape refers to the triangle mesh without owning it, so the mesh must outlive the
    // shape. The user pointer is how the code that deletes the shape can find it, and must not be
    // reused for anything else.
    shape->setUserPointer(mesh);  // freed with the shape
    return shape;
}

}  // namespace hv
