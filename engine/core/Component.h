// Components: the parts of a GameObject. Built-in engine components hook the lifecycle through
// the protected virtuals; game behaviours derive from Behaviour.
#pragma once

#include <string>
#include <vector>

#include "core/Object.h"

namespace hv {

struct ObjectBuilder;

class Fields;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies field values, not the attachment
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const override;
    void setName(const std::string& n) override;
    // Registered type name ("Rigidbody", "GameController"); "" for an unregistered type.
    std::string typeName() const;

    // The component's own switch. Components without one (Transform, Rigidbody) override
    // hasEnabledSwitch to return false; setEnabled then does nothing. Data may set it with
    // "enabled": false on any component that has one.
    bool enabled() const { return enabled_; }
    virtual bool hasEnabledSwitch() const { return true; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // Declares the editor-set fields: f("speed", speed); f("muzzle", muzzle);
    virtual void fields(Fields& f) {}

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    bool compareTag(const std::string& tag) const;

protected:
    bool hasAwoken() const { return awoken_; }
    // Engine hooks for built-in components.
    virtual void onAttached() {}     // attached to its object; fields may not be loaded yet
    virtual void onAwake() {}        // first time the object is active (fields loaded)
    virtual void onLive() {}         // became enabled and active in the hierarchy
    virtual void onUnlive() {}       // stopped being so (disabled, deactivated or destroyed)
    virtual void onObjectDeactivated() {}  // its object left the active hierarchy (enabled or not)
    virtual void onRemoved() {}      // about to be freed (after onUnlive)

private:
    friend class Engine;
    friend class GameObject;
    friend struct ObjectBuilder;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool awoken_ = false;
    bool destroying_ = false;
};

}  // namespace hv
