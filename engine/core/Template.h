// Templates (prefabs): object trees in JSON under resources/templates/, parsed once into a
// detached prototype tree and copied on instantiate.
//
// Node format:
//   { "name": "Robot", "layer": "PlayerRobot", "tag": "Player", "active": true,
//     "position": [0,0,0], "rotation": [0,90,0] (Euler degrees), "scale": [1,1,1],
//     "components": [ { "type": "Rigidbody", "mass": 2 }, ... ],
//     "children": [ node, ... ] }
// A node may instead place another template, with overrides by child path ("" is its root):
//   { "template": "weapons/Gun1", "name": "Gun", "position": [...],
//     "overrides": { "Barrel": { "active": false, "GunEmitter": { "speed": 3 } } } }
// An override may also add "components" and "children" to the node it names (after the
// override's other keys), so a template that nests a model can fit its parts onto inner nodes:
//     "overrides": { "Arm/Muzzle": { "components": [ { "type": "GunEmitter" } ],
//                                    "children": [ { "name": "Flash" } ] } }
// References are paths from the root of the file's tree ("Body/Muzzle"; "" is the root itself;
// in a scene, from the scene's roots: "Player/Body"), null for none. Layer-mask fields take a
// list of layers by name or number (["Ground", "Wall"]), one layer name, or the raw bit mask.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameObject.h"

namespace hv {

struct Template;

// A named template, loaded on first use and cached.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    // The parsed prototype; nullptr (with an error logged) when missing or malformed.
    GameObject* prototype() const;
    explicit operator bool() const { return prototype() != nullptr; }
    bool operator==(const TemplateRef& o) const { return name_ == o.name_; }

private:
    std::string name_;
    mutable std::shared_ptr<Template> cache_;
};

class Templates {
public:
    // Parses resources/templates/<name>.json once. On failure returns nullptr and sets error
    // to a message naming the file and the path inside it.
    static std::shared_ptr<Template> load(const std::string& name, std::string* error = nullptr);
    static bool exists(const std::string& name);
    static void clearCache();
};

// Copies of objects. The copy gets the original's field values; references that point inside
// the copied tree point inside the copy. Copies are created in the active scene.
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(const TemplateRef& t, Transform* parent = nullptr);
GameObject* instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T>
T* instantiate(const T& component, Transform* parent = nullptr) {
    const GameObject& src = component.gameObject();
    GameObject* copy = instantiate(src, parent);
    // The copy's component at the same index.
    const auto& a = src.components();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].get() == &component) return static_cast<T*>(copy->components()[i].get());
    return nullptr;
}

// JSON text of an object tree with its components' fields, for debugging.
std::string dumpObject(const GameObject& obj);

}  // namespace hv
