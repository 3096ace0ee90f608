#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Layers.h"

namespace hv {

struct ObjectBuilder;

class Transform;

class GameObject final : public Object {
public:
    // A new empty object at the root of the active scene, active, layer Default.
    static GameObject* create(const std::string& name = "GameObject");
    ~GameObject() override;

    Transform& transform() const { return *transform_; }

    int layer() const { return layer_; }
    void setLayer(int layer) {
        if (layer != layer_) ++layerChanges_;
        layer_ = layer;
    }
    // Counts every change of an object's layer, so that a pass over many objects can tell that
    // none changed without reading each.
    static std::uint32_t layerChanges() { return layerChanges_; }
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& t) { tag_ = t; }
    bool compareTag(const std::string& t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    // Marked for destruction at the end of this frame (still alive until then).
    bool isDestroying() const { return destroying_; }
    // Object kept across scene loads.
    bool isPersistent() const;

    template <class T>
    T* addComponent() {
        T* c = new T();
        attach(c);
        return c;
    }
    // Attaches a component made elsewhere (takes ownership) and runs its lifecycle.
    Component* addComponent(Component* c) {
        attach(c);
        return c;
    }
    // Adds a component by registered type name; nullptr when the name is unknown.
    Component* addComponent(const std::string& typeName);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    Component* getComponent(const std::string& typeName) const;
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        getComponents(out);
        return out;
    }
    // Self first, then children depth first in hierarchy order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        getComponentsInChildren(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // An active object by name, or by path from a root ("UI Root/Camera/Panel").
    static GameObject* find(const std::string& nameOrPath);
    static GameObject* findWithTag(const std::string& tag);
    static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);

private:
    friend class Engine;
    friend class Transform;
    friend struct ObjectBuilder;
    GameObject();
    void attach(Component* c);

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline std::uint32_t layerChanges_ = 0;
    int scene_ = 0;           // scene handle; -1 persistent
    size_t worldIndex_ = 0;   // slot in the engine's object list
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool prototype_ = false;  // part of a parsed template: never live
};

}  // namespace hv

#include "core/Transform.h"

namespace hv {

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents(out);
    for (Transform* child : transform_->children())
        child->gameObject().getComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (!includeInactive && !g.activeInHierarchy()) continue;
        if (T* c = g.getComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (!includeInactive && !g.activeInHierarchy()) continue;
        g.getComponents(out);
    }
    return out;
}

template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool inc) const { return gameObject_->getComponentInChildren<T>(inc); }
template <class T> T* Component::getComponentInParent() const { return gameObject_->getComponentInParent<T>(); }
template <class T> std::vector<T*> Component::getComponents() const { return gameObject_->getComponents<T>(); }
template <class T> std::vector<T*> Component::getComponentsInChildren(bool inc) const {
    return gameObject_->getComponentsInChildren<T>(inc);
}

}  // namespace hv
