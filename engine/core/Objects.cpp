/*
 * Implements object identity, component attachment, scene searches and the transform hierarchy.
 * Transform setters store local values and mark the subtree dirty, and world-space readers rebuild
 * the cached matrix and rotation later, parents first. Changes to structure or activity also stamp
 * a tree version from the changed transform up to its root. Creation, destruction and activation
 * are handed to the Engine, so most of those calls do little or nothing when there is no instance.
 * Prototype objects keep their own state but are left out of most engine notifications.
 */
#include <algorithm>

#include "base/Log.h"
#include "core/Behaviour.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Transform.h"

namespace hv {

namespace {
int nextId = 1;

// Empty segments are dropped, so "/Arm//Hand/" gives {"Arm", "Hand"}, while "" and "/" give an
// empty list. The loop ends because a missing slash counts as one at path.size(), which moves
// start past the end.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}
}  // namespace

// ---- Object

Object::Object() : life_(std::make_shared<detail::Life>()), id_(nextId++) {}
// A copy takes the name but gets its own Life and id. With a shared Life, destroying either object
// would mark the other as dead too.
Object::Object(const Object& o) : name_(o.name_), life_(std::make_shared<detail::Life>()), id_(nextId++) {}
Object::~Object() { life_->alive = false; }

void Object::destroy(Object* obj, float delay) {
    if (!obj) return;
    if (Engine* e = Engine::instance()) e->requestDestroy(obj, delay);
}

void Object::destroyImmediate(Object* obj) {
    if (!obj) return;
    if (Engine* e = Engine::instance()) e->destroyNow(obj);
}

// Persistence belongs to whole trees: a component is first resolved to its game object, then the
// root above it is made persistent, so passing a child keeps its ancestors and siblings as well.
void Object::dontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = &c->gameObject();
    if (go && Engine::instance()) Engine::instance()->makePersistent(&go->transform().root()->gameObject());
}

// ---- Component

Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

// Once attached, a component has no name of its own: reads and writes go to the game object, and
// name_ serves only while gameObject_ is null.
const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : name_; }
void Component::setName(const std::string& n) {
    if (gameObject_) gameObject_->setName(n);
    else name_ = n;
}

// Looks up the dynamic type, so a derived class that is not registered itself gives "" even when
// its base is registered.
std::string Component::typeName() const {
    const ComponentType* t = ComponentRegistry::find(std::type_index(typeid(*this)));
    return t ? t->name : std::string();
}

// The new value is stored before the engine is told, so its handler already sees it. Types without
// an enabled switch ignore the call.
void Component::setEnabled(bool on) {
    if (enabled_ == on || !hasEnabledSwitch()) return;
    enabled_ = on;
    if (gameObject_ && Engine::instance()) Engine::instance()->componentEnabledChanged(this);
}

bool Component::compareTag(const std::string& tag) const { return gameObject_->compareTag(tag); }

// ---- GameObject

GameObject::GameObject() {
    // The transform is linked by hand instead of through attach(), which needs transform_ to be
    // set already and would notify the engine. components_ holds it as the first entry, and
    // transform_ is a shortcut to the same object.
    auto* t = new Transform();
    t->gameObject_ = this;
    components_.emplace_back(t);
    transform_ = t;
}

GameObject::~GameObject() = default;

GameObject* GameObject::create(const std::string& name) {
    Engine* e = Engine::instance();
    if (!e) {
        Log::error("GameObject::create without an engine");
        return nullptr;
    }
    auto* go = new GameObject();
    go->name_ = name;
    // Registration comes before activation, so the engine already knows the object when its tree
    // is activated.
    e->registerObject(go, true);
    e->activateTree(go);
    return go;
}

// A scene_ of -1 on the root marks the whole tree as persistent, so a child's answer changes when
// it moves under another root.
bool GameObject::isPersistent() const { return transform_->root()->gameObject().scene_ == -1; }

// Records the object's own switch, then tells the engine only if the effective state changes.
// Switching on a child under an inactive parent sets activeSelf_ but activates nothing, and
// switching it off again causes no deactivation because activeInHierarchy_ was never true.
void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    transform_->markTreeChanged();
    Engine* e = Engine::instance();
    if (prototype_ || !e || destroying_) return;
    Transform* p = transform_->parent();
    bool parentActive = !p || p->gameObject().activeInHierarchy();
    if (on && parentActive) e->activateTree(this);
    else if (!on && activeInHierarchy_) e->deactivateTree(this);
}

// The back pointer and the list entry are set before any notification, so the handler can already
// reach the game object. Prototypes, and objects without an engine, get onAttached() directly.
void GameObject::attach(Component* c) {
    c->gameObject_ = this;
    components_.emplace_back(c);
    transform_->markTreeChanged();
    if (Engine* e = Engine::instance(); e && !prototype_) e->componentAttached(c);
    else c->onAttached();
}

Component* GameObject::addComponent(const std::string& typeName) {
    const ComponentType* t = ComponentRegistry::find(typeName);
    if (!t) return nullptr;
    Component* c = t->create();
    attach(c);
    return c;
}

Component* GameObject::getComponent(const std::string& typeName) const {
    const ComponentType* t = ComponentRegistry::find(typeName);
    if (!t) return nullptr;
    for (auto& c : components_) {
        const Component& component = *c;
        // Matches the exact type only: asking for a base type does not find a derived component.
        // Components already being destroyed are passed over even while they are still in the
        // list.
        if (std::type_index(typeid(component)) == t->type && !component.destroying_) return c.get();
    }
    return nullptr;
}

// Depth-first, parent before children. An inactive object ends the search of its branch, so
// nothing below it can be found.
static GameObject* findByName(Transform* t, const std::string& name) {
    GameObject& g = t->gameObject();
    if (!g.activeInHierarchy()) return nullptr;
    if (g.name() == name) return &g;
    for (Transform* c : t->children())
        if (GameObject* f = findByName(c, name)) return f;
    return nullptr;
}

// A plain name matches at any depth, but a slash makes the search start at the roots: "Hand" finds
// a nested Hand, while "/Hand" finds only a root of that name.
GameObject* GameObject::find(const std::string& nameOrPath) {
    Engine* e = Engine::instance();
    if (!e || nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') == std::string::npos) {
        for (Transform* r : e->roots())
            if (GameObject* f = findByName(r, nameOrPath)) return f;
        return nullptr;
    }
    std::vector<std::string> parts = splitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    for (Transform* r : e->roots()) {
        if (r->gameObject().name() != parts[0] || !r->gameObject().activeInHierarchy()) continue;
        Transform* cur = r;
        for (size_t i = 1; cur && i < parts.size(); ++i) {
            Transform* next = nullptr;
            // Takes the first active child with the right name and does not go back. If a root has
            // two active children "Arm" and only the second has "Hand", the path through
            // "Arm/Hand" fails under that root, though later roots are still tried.
            for (Transform* c : cur->children())
                if (c->gameObject().name() == parts[i] && c->gameObject().activeInHierarchy()) {
                    next = c;
                    break;
                }
            cur = next;
        }
        if (cur) return &cur->gameObject();
    }
    return nullptr;
}

// Appends matches in depth-first order, skipping inactive branches. With first set, out must start
// empty, because any entry in it is taken as the match and stops the walk.
static void collectTagged(Transform* t, const std::string& tag, std::vector<GameObject*>& out, bool first) {
    GameObject& g = t->gameObject();
    if (!g.activeInHierarchy()) return;
    if (g.tag() == tag) {
        out.push_back(&g);
        if (first) return;
    }
    for (Transform* c : t->children()) {
        collectTagged(c, tag, out, first);
        if (first && !out.empty()) return;
    }
}

GameObject* GameObject::findWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (Engine* e = Engine::instance())
        for (Transform* r : e->roots()) {
            collectTagged(r, tag, out, true);
            if (!out.empty()) return out[0];
        }
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (Engine* e = Engine::instance())
        for (Transform* r : e->roots()) collectTagged(r, tag, out, false);
    return out;
}

// ---- Transform

Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}
Transform::~Transform() = default;

// Relies on the rule that everything below a dirty transform is dirty, which refresh() keeps by
// cleaning parents before children. version_ rises on every call, even when the early return
// leaves the children alone.
void Transform::markDirty() {
    ++version_;
    if (dirty_) return;  // a dirty transform's children are all dirty already
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

// Gives this transform and every ancestor the same new stamp, so a change anywhere below a
// transform shows in its own treeVersion_ without walking the subtree.
void Transform::markTreeChanged() {
    const std::uint64_t v = ++treeClock_;
    for (Transform* t = this; t; t = t->parent_) t->treeVersion_ = v;
}

void Transform::refresh() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // The parent must be current before its cached values are used. The recursion stops at the
        // first clean ancestor, since all those above it are clean too.
        parent_->refresh();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    refresh();
    return world_;
}

Vector3 Transform::position() const {
    refresh();
    return {world_.m[3][0], world_.m[3][1], world_.m[3][2]};
}

// Converts the world position into the parent's space, as only local values are stored. The
// parent's pending changes count, because its matrix is brought up to date on the way.
void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markDirty();
}

Quaternion Transform::rotation() const {
    refresh();
    return worldRotation_;
}

void Transform::setRotation(Quaternion q) {
    q = q.normalized();
    // Removes the parent's rotation from the left. With the parent turned 30 degrees about Y,
    // asking for 90 degrees about Y stores 60.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q;
    markDirty();
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

// Multiplies scales per axis up the chain and ignores rotation, so it is only approximate below a
// rotated parent with uneven scale. A parent of (2, 1, 1) and a local (3, 1, 1) give (6, 1, 1).
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    markDirty();
}
void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    markDirty();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as its own child. setParent() depends on that to
// refuse parenting a transform to itself.
bool Transform::isChildOf(const Transform* t) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == t) return true;
    return false;
}

void Transform::setParent(Transform* p, bool keepWorld) {
    if (p == parent_) return;
    if (p && p->isChildOf(this)) {
        Log::error(str("cannot parent ", name(), " under its own child ", p->name()));
        return;
    }
    // The world pose has to be read before parent_ changes, because refresh() and lossyScale()
    // follow the current parent.
    Vector3 pos = position(), scale = lossyScale();
    Quaternion rot = rotation();
    Transform* old = parent_;
    if (old) {
        // Depends on parent_ and children_ mirroring each other: the erase needs this transform to
        // be in the old parent's list.
        old->children_.erase(std::find(old->children_.begin(), old->children_.end(), this));
        old->markTreeChanged();
    }
    parent_ = p;
    if (p) {
        p->children_.push_back(this);
        p->markTreeChanged();
    }
    if (keepWorld) {
        if (p) {
            localPosition_ = p->inverseTransformPoint(pos);
            localRotation_ = (Quaternion::Inverse(p->rotation()) * rot).normalized();
            Vector3 ps = p->lossyScale();
            // Undoes the parent's scale per axis: world 6 under parent 2 gives 3. A parent scale
            // near zero cannot be undone, so the world value is kept instead of dividing by it.
            auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
            localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        } else {
            localPosition_ = pos;
            localRotation_ = rot;
            localScale_ = scale;
        }
    }
    dirty_ = false;  // force the whole subtree to be marked
    markDirty();
    // Runs last, when links and local values are final, and passes the old parent because parent_
    // no longer tells where the transform came from.
    if (!gameObject().prototype_)
        if (Engine* e = Engine::instance()) e->onParentChanged(this, old);
}

// Roots are looked up in the engine's list. The result 0 can mean first place, no engine, or a
// root that is not listed.
int Transform::siblingIndex() const {
    const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
    if (!list) {
        Engine* e = Engine::instance();
        if (!e) return 0;
        list = &e->roots();
    }
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::setSiblingIndex(int i) {
    if (!parent_) return;  // root order follows creation
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal, so the largest index is the last place. With three children and i
    // = 10, two remain in the list, i becomes 2 and the transform goes to the end.
    i = std::clamp(i, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + i, this);
    parent_->markTreeChanged();
}

// Searches relative to this transform and includes inactive children, unlike GameObject::find. An
// empty path returns this transform, and the first child with a matching name is taken at each
// level.
Transform* Transform::find(const std::string& path) const {
    const Transform* cur = this;
    for (const std::string& part : splitPath(path)) {
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

std::string Transform::path() const {
    std::string p = gameObject().name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject().name() + "/" + p;
    return p;
}

void Transform::lookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left as it
    // is.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::rotate(Vector3 eulerDeg, Space space) {
    Quaternion q = Quaternion::Euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, and on the left about the world
    // axes. Any space other than Self takes the world branch.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotate(Vector3 axis, float angleDeg, Space space) {
    if (space == Space::Self) setLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDeg, axis));
    else setRotation(Quaternion::AngleAxis(angleDeg, axis) * rotation());
}

// Swings the offset from point and turns the object by the same angle. From (1, 0, 0), 180 degrees
// about Y around the origin leads to (-1, 0, 0), with the object facing the opposite way.
void Transform::rotateAround(Vector3 point, Vector3 axis, float angleDeg) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::translate(Vector3 v, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(v) : v));
}

Vector3 Transform::transformPoint(Vector3 p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
Vector3 Transform::inverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().multiplyPoint3x4(p); }
Vector3 Transform::transformVector(Vector3 v) const { return localToWorldMatrix().multiplyVector(v); }
Vector3 Transform::inverseTransformVector(Vector3 v) const { return worldToLocalMatrix().multiplyVector(v); }

}  // namespace hv
