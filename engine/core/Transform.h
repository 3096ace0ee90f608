// Position, rotation and scale in a parent hierarchy. World values are cached and refreshed
// lazily when a transform or one of its parents moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Component.h"
#include "math/Math.h"

namespace hv {

struct ObjectBuilder;

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& o);
    ~Transform() override;
    bool hasEnabledSwitch() const override { return false; }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    void setPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }
    void setRight(Vector3 r) { setRotation(Quaternion::FromToRotation(Vector3::right, r)); }
    void setUp(Vector3 u) { setRotation(Quaternion::FromToRotation(Vector3::up, u)); }

    Transform* parent() const { return parent_; }
    // keepWorld true keeps the world pose; false keeps the local values.
    void setParent(Transform* p, bool keepWorld = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name or by path "a/b" below this transform, active or not.
    Transform* find(const std::string& path) const;
    bool isChildOf(const Transform* t) const;  // true for t itself too
    int siblingIndex() const;
    void setSiblingIndex(int i);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    // Path from the root, "A/B/C".
    std::string path() const;

    void lookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up);
    void lookAt(const Transform& target, Vector3 worldUp = Vector3::up) { lookAt(target.position(), worldUp); }
    void rotate(Vector3 eulerDeg, Space space = Space::Self);
    void rotate(Vector3 axis, float angleDeg, Space space = Space::Self);
    void rotateAround(Vector3 point, Vector3 axis, float angleDeg);
    void translate(Vector3 v, Space space = Space::Self);

    Vector3 transformPoint(Vector3 p) const;
    Vector3 inverseTransformPoint(Vector3 p) const;
    Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 transformVector(Vector3 v) const;
    Vector3 inverseTransformVector(Vector3 v) const;
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Bumped whenever this transform's world pose may have changed (own or a parent's move).
    std::uint32_t version() const { return version_; }
    // Changes whenever an object joins or leaves the tree below this transform (its own object
    // included), is switched on or off there, or gains or loses a component, and when children
    // change order: a list gathered from the tree can tell it still holds without walking it.
    // Values are never reused, by this transform or any other, so a value kept for an address
    // cannot match a later transform made there.
    std::uint64_t treeVersion() const { return treeVersion_; }

private:
    friend class GameObject;
    friend class Engine;
    friend struct ObjectBuilder;
    void markDirty();
    void refresh() const;
    void markTreeChanged();  // this transform and each parent

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable bool dirty_ = true;
    std::uint32_t version_ = 1;
    static inline std::uint64_t treeClock_ = 0;
    std::uint64_t treeVersion_ = ++treeClock_;
};

}  // namespace hv
