// Shared fixtures for the physics tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Transform.h"
#include "harness/Harness.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace hv::test {

// Records every contact callback as "<label>.<event> <other object's name>".
class ContactProbe : public Behaviour {
public:
    std::string label;
    // Not owned, and may stay null. The vector must outlive the last callback, because note()
    // appends through this pointer.
    std::vector<std::string>* journal = nullptr;
    // Runs after the journal line is written, so a hook that reads the journal already finds its
    // own event there. An empty hook is skipped.
    std::function<void(const std::string& event, GameObject& other)> hook;
    std::vector<Collision> collisions;  // copies of what collision callbacks were given

    void onCollisionEnter(const Collision& c) override { note("collisionEnter", c); }
    void onCollisionStay(const Collision& c) override { note("collisionStay", c); }
    void onCollisionExit(const Collision& c) override { note("collisionExit", c); }
    void onTriggerEnter(Collider& c) override { note("triggerEnter", c.gameObject()); }
    void onTriggerStay(Collider& c) override { note("triggerStay", c.gameObject()); }
    void onTriggerExit(Collider& c) override { note("triggerExit", c.gameObject()); }

private:
    // Keeps a copy of the collision, then hands over to the overload below. Trigger callbacks go
    // straight to that overload, so they leave no entry in collisions. c.gameObject is
    // dereferenced and must not be null here.
    void note(const std::string& ev, const Collision& c) {
        collisions.push_back(c);
        note(ev, *c.gameObject);
    }
    void note(const std::string& ev, GameObject& other) {
        if (journal) journal->push_back(label + "." + ev + " " + other.name());
        if (hook) hook(ev, other);
    }
};

// A probe on g that writes "label.event other" lines into j.
inline ContactProbe* probe(GameObject* g, const std::string& label, std::vector<std::string>& j) {
    auto* p = g->addComponent<ContactProbe>();
    p->label = label;
    p->journal = &j;
    return p;
}

// An engine with the physics module installed.
struct PhysicsHarness {
    explicit PhysicsHarness(double frameTime = 1.0 / 60.0) : h(options(frameTime)) {
        h.engine().addModule(std::make_unique<PhysicsModule>());
    }
    // Static because it runs in the constructor's initialiser list, before h exists.
    static hv::testing::HarnessOptions options(double frameTime) {
        hv::testing::HarnessOptions o;
        o.frameTime = frameTime;
        return o;
    }
    hv::testing::Harness h;
};

// The size is the full extent, not half of it: size 1 at z = 5 has its near face at 4.5. The
// collider is solid until a test makes it a trigger.
inline GameObject* box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0) {
    GameObject* g = GameObject::create(name);
    g->setLayer(layer);
    g->transform().setPosition(pos);
    g->addComponent<BoxCollider>()->setSize(size);
    return g;
}

inline GameObject* ball(const std::string& name, Vector3 pos, float radius, int layer = 0) {
    GameObject* g = GameObject::create(name);
    g->setLayer(layer);
    g->transform().setPosition(pos);
    g->addComponent<SphereCollider>()->setRadius(radius);
    return g;
}

// Gives the layer's index, as setLayer takes it, not a mask bit. Ray masks come from
// LayerMask::getMask.
inline int layer(const char* name) { return LayerMask::nameToLayer(name); }

// Entries of the journal that start with prefix.
inline std::vector<std::string> only(const std::vector<std::string>& j, const std::string& prefix) {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start. A prefix need not end at a word:
    // "a.triggerEnter x" also keeps "a.triggerEnter x2".
    for (const auto& s : j)
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

// The journal with consecutive repeats collapsed ("a", "a", "b" -> "a", "b").
inline std::vector<std::string> collapsed(const std::vector<std::string>& j) {
    std::vector<std::string> out;
    // Compares with the last kept entry only, so "a", "b", "a" stays three entries.
    for (const auto& s : j)
        if (out.empty() || out.back() != s) out.push_back(s);
    return out;
}

}  // namespace hv::test
