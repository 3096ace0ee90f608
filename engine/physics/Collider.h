// Colliders: the collision shapes of an object. A collider on an object without a Rigidbody (on
// itself or a parent) is static geometry; with one it moves with that body. Bullet does the work
// inside the physics module; nothing here needs it.
//
// JSON fields common to every collider: "center" (local offset), "isTrigger", "navigation" (the
// collider is navigation geometry, baked into the scene's navmesh), "enabled".
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "math/Math.h"

class btCollisionShape;

namespace hv {

class Rigidbody;
class Fields;
namespace detail {
class PhysicsWorld;
struct ColliderSlot;
}  // namespace detail

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o);  // settings only: the copy gets its own physics object
    ~Collider() override;

    // Offset of the shape from the object's origin, in local space.
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    // A trigger reports overlaps and takes no part in collisions or queries. Switchable at run time.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    // Navigation geometry: baked into the scene's navmesh when the scene loads.
    bool navigation() const { return navigation_; }
    void setNavigation(bool on) { navigation_ = on; }

    // World-space axis-aligned bounds of the shape (valid whether or not physics runs).
    Bounds bounds() const;
    // The body this collider moves with (on its object or the nearest parent), or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The collider's surface in world space, appended as triangles (indices into vertices).
    virtual void appendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const = 0;

    void fields(Fields& f) override;

    // Physics internals.
    // A new Bullet shape for the collider in its object's space without the center offset, sized
    // for the given world scale. For a collider moving with a body, convexOnly asks for a convex
    // shape.
    virtual btCollisionShape* createShape(Vector3 scale, bool convexOnly) const = 0;
    // Shape bounds in the collider's local space (center included), before scale.
    virtual Bounds localBounds() const = 0;
    detail::ColliderSlot* slot() const { return slot_; }
    // True the first time a bad setting of this collider is reported; later reports stay quiet.
    bool firstBadSettingReport() const {
        bool first = !reported_;
        reported_ = true;
        return first;
    }

protected:
    void onLive() override;
    void onUnlive() override;
    void onRemoved() override;
    // Settings changed: the physics object is rebuilt at the next step or query.
    void shapeChanged();
    // World matrix of the shape (object transform, then the center offset).
    Matrix4x4 shapeToWorld() const;

private:
    friend class detail::PhysicsWorld;
    Vector3 center_;
    bool isTrigger_ = false;
    bool navigation_ = false;
    detail::ColliderSlot* slot_ = nullptr;  // owned by the physics world
    mutable bool reported_ = false;
};

// A box of size (local units, scaled by the object's scale).
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    Vector3 size() const { return size_; }
    void setSize(Vector3 s);
    void appendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    void fields(Fields& f) override;
    btCollisionShape* createShape(Vector3 scale, bool convexOnly) const override;
    Bounds localBounds() const override;

private:
    Vector3 size_{1, 1, 1};
};

// A sphere; the radius scales by the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    float radius() const { return radius_; }
    void setRadius(float r);
    void appendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    void fields(Fields& f) override;
    btCollisionShape* createShape(Vector3 scale, bool convexOnly) const override;
    Bounds localBounds() const override;

private:
    float radius_ = 0.5f;
};

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z); height includes both caps.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);
    void appendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    void fields(Fields& f) override;
    btCollisionShape* createShape(Vector3 scale, bool convexOnly) const override;
    Bounds localBounds() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A triangle mesh: a built-in shape by name ("cube", "sphere", "cylinder", "capsule", "plane",
// "quad", "cone"; JSON "shape"), or explicit "vertices" and "indices" (3 per triangle) from scene
// data, which take precedence when given. On a moving body the mesh acts as its convex hull.
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;
    const std::string& shape() const { return shape_; }
    void setShape(const std::string& name);
    void setMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    void appendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    void fields(Fields& f) override;
    btCollisionShape* createShape(Vector3 scale, bool convexOnly) const override;
    Bounds localBounds() const override;

private:
    // Appends the local-space triangles in use (explicit arrays or the named shape).
    void localTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;
    std::string shape_ = "cube";
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace hv
