/*
 * Turns template and scene JSON into trees of prototype objects, copies those trees into live
 * ones, and writes live trees back out as JSON text for reading. Parsing takes two passes:
 * buildNode creates objects and components and queues their data, then loadPending fills the
 * fields once the whole tree is linked, since a reference may name an object that comes later.
 * Copying is also two-step: copyTree clones and records old to new, then remap redirects
 * references inside the copy. Bad data is raised as DataError and handed to callers as an error
 * text. Parsed templates are cached by name.
 */
#include "core/Template.h"

#include <algorithm>
#include <unordered_map>

#include "base/Log.h"
#include "core/Engine.h"
#include "core/Fields.h"
#include "core/Layers.h"
#include "core/Registry.h"
#include "core/SceneLoader.h"
#include "platform/Application.h"
#include "platform/File.h"
#include "platform/Resources.h"

namespace hv {

using json = nlohmann::json;

namespace {

std::string lineColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return str("line ", line, " column ", col);
}

float num(const json& j, const std::string& where) {
    if (!j.is_number()) throw DataError(where + ": expected a number");
    return j.get<float>();
}

// Reads a short list of numbers from an array, or from an object by the keys x, y, z, w in that
// fixed order, whatever their order in the file. Anything else leaves the list empty, which the
// count check then rejects, as the callers here all ask for at least two.
std::vector<float> numbers(const json& j, size_t minN, size_t maxN, const std::string& where) {
    std::vector<float> out;
    if (j.is_array()) {
        for (const json& e : j) out.push_back(num(e, where));
    } else if (j.is_object()) {
        for (const char* k : {"x", "y", "z", "w"})
            if (j.contains(k)) out.push_back(num(j[k], where));
    }
    if (out.size() < minN || out.size() > maxN)
        throw DataError(str(where, ": expected ", minN == maxN ? str(minN) : str(minN, " to ", maxN), " numbers"));
    return out;
}

// Two numbers are enough: [3, 4] gives (3, 4, 0).
Vector3 vec3(const json& j, const std::string& where) {
    auto v = numbers(j, 2, 3, where);
    return {v[0], v[1], v.size() > 2 ? v[2] : 0.0f};
}

// The count picks the meaning: three numbers are Euler angles, four are the quaternion's x, y, z,
// w. The four are normalized, so hand-written values need not have unit length.
Quaternion rotationFrom(const json& j, const std::string& where) {
    auto v = numbers(j, 3, 4, where);
    if (v.size() == 3) return Quaternion::Euler(v[0], v[1], v[2]);
    return Quaternion(v[0], v[1], v[2], v[3]).normalized();
}

// Takes hex text, with or without the '#', or three to four plain numbers. "#ff8000" becomes 255,
// 128, 0 with alpha 255; [1, 0.5, 0] is taken as it stands with alpha 1. The two forms use
// different scales, so 255 in a list is not the same as ff.
Color colorFrom(const json& j, const std::string& where) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) throw DataError(where + ": expected a colour #rrggbb or #rrggbbaa");
        // Reads the two hex digits at index i. The length check above keeps i + 2 within the text,
        // and any conversion failure is turned into a DataError that quotes the whole colour.
        auto byte = [&](size_t i) {
            try {
                return std::stoi(s.substr(i, 2), nullptr, 16);
            } catch (...) {
                throw DataError(where + ": bad colour " + j.get<std::string>());
            }
        };
        return Color::rgba8(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
    }
    auto v = numbers(j, 3, 4, where);
    return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}

// Accepts a layer index or a layer name and returns an index below LayerMask::kCount, so callers
// may shift by it.
int layerFrom(const json& j, const std::string& where) {
    if (j.is_number_integer()) {
        int l = j.get<int>();
        if (l < 0 || l >= LayerMask::kCount) throw DataError(str(where, ": layer ", l, " out of range"));
        return l;
    }
    if (!j.is_string()) throw DataError(where + ": expected a layer name");
    int l = LayerMask::nameToLayer(j.get<std::string>());
    if (l < 0) throw DataError(str(where, ": unknown layer '", j.get<std::string>(), "'"));
    return l;
}

// Finds objects by path from the roots of the tree being loaded.
struct PathScope {
    std::vector<GameObject*> roots;  // scene: every root; template: the one root, named ""
    bool single = false;
    // Returns null when nothing matches. In a template the root's own name is not part of the
    // path: "" or "." is the root and "Arm/Hand" starts at its children. In a scene the first
    // segment must be the name of a root.
    GameObject* find(const std::string& path) const {
        if (single) {
            if (path.empty() || path == ".") return roots.empty() ? nullptr : roots[0];
            Transform* t = roots[0]->transform().find(path);
            return t ? &t->gameObject() : nullptr;
        }
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        // Roots may share a name. Without a slash the first match wins; with one, the search goes
        // on to the next root of that name when the rest of the path is not found under this one.
        for (GameObject* r : roots) {
            if (r->name() != first) continue;
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
};

// Fills a component's fields from its JSON object. The component's fields() asks for each field by
// name; an absent key leaves the value alone, which keeps defaults and lets an override change
// just the fields it lists. stack_ follows the nesting of lists and structs, where_ the matching
// text for messages. The JSON and the scope are held by pointer and reference and must outlive the
// loader.
class JsonLoad final : public Fields {
public:
    JsonLoad(const json& obj, const PathScope& scope, std::string where)
        : Fields(Mode::Load), scope_(scope), where_(std::move(where)) {
        stack_.push_back({&obj, {}});
    }
    // The component's own level also holds "enabled", which the loader reads itself.
    void finish() { checkUnknown(stack_.back(), where_, true); }

    void value(const char* n, bool& v) override {
        if (const json* j = at(n)) {
            if (!j->is_boolean()) throw DataError(here(n) + ": expected true or false");
            v = j->get<bool>();
        }
    }
    void value(const char* n, int& v) override {
        if (const json* j = at(n)) {
            // A number written with a fraction part is refused even when it is whole: 2 passes,
            // 2.0 does not.
            if (!j->is_number_integer()) throw DataError(here(n) + ": expected a whole number");
            v = j->get<int>();
        }
    }
    void value(const char* n, float& v) override {
        if (const json* j = at(n)) v = num(*j, here(n));
    }
    void value(const char* n, double& v) override {
        if (const json* j = at(n)) {
            // Read directly rather than through num(), which would round the value to float.
            if (!j->is_number()) throw DataError(here(n) + ": expected a number");
            v = j->get<double>();
        }
    }
    void value(const char* n, std::string& v) override {
        if (const json* j = at(n)) {
            if (!j->is_string()) throw DataError(here(n) + ": expected text");
            v = j->get<std::string>();
        }
    }
    void value(const char* n, Vector2& v) override {
        if (const json* j = at(n)) {
            auto f = numbers(*j, 2, 2, here(n));
            v = {f[0], f[1]};
        }
    }
    void value(const char* n, Vector3& v) override {
        if (const json* j = at(n)) v = vec3(*j, here(n));
    }
    void value(const char* n, Vector4& v) override {
        if (const json* j = at(n)) {
            auto f = numbers(*j, 4, 4, here(n));
            v = {f[0], f[1], f[2], f[3]};
        }
    }
    void value(const char* n, Quaternion& v) override {
        if (const json* j = at(n)) v = rotationFrom(*j, here(n));
    }
    void value(const char* n, Color& v) override {
        if (const json* j = at(n)) v = colorFrom(*j, here(n));
    }
    void value(const char* n, Rect& v) override {
        if (const json* j = at(n)) {
            auto f = numbers(*j, 4, 4, here(n));
            v = {f[0], f[1], f[2], f[3]};
        }
    }
    void layerMask(const char* n, LayerMask& m) override {
        const json* j = at(n);
        if (!j) return;
        if (j->is_number_integer()) {
            // A bare whole number is the mask itself, not a layer: 5 is binary 101, so layers 0
            // and 2. The list [5] means layer 5 alone, a mask of 32.
            m = j->get<int>();
        } else if (j->is_string()) {
            m = 1 << layerFrom(*j, here(n));
        } else if (j->is_array()) {
            int bits = 0;
            for (size_t i = 0; i < j->size(); ++i) bits |= 1 << layerFrom((*j)[i], str(here(n), "[", i, "]"));
            m = bits;
        } else {
            throw DataError(here(n) + ": expected a list of layers");
        }
    }
    void ref(const char* n, RefSlot& slot) override {
        const json* j = at(n);
        if (!j) return;
        // Null and absent differ: null clears the reference, while an absent key keeps what the
        // field had, such as a reference copied from a nested template.
        if (j->is_null()) {
            slot.clear();
            return;
        }
        if (!j->is_string()) throw DataError(here(n) + ": expected a path or null");
        std::string path = j->get<std::string>();
        // The lookup covers the whole tree, so it works only after every object has been built and
        // linked. That is why fields are read from loadPending and not while nodes are being
        // created.
        GameObject* go = scope_.find(path);
        if (!go) throw DataError(str(here(n), ": no object at path '", path, "'"));
        if (!slot.assignFrom(go))
            throw DataError(str(here(n), ": object '", path, "' has no component of the field's type"));
    }
    void templ(const char* n, TemplateRef& t) override {
        const json* j = at(n);
        if (!j) return;
        if (j->is_null()) {
            t = TemplateRef();
            return;
        }
        if (!j->is_string()) throw DataError(here(n) + ": expected a template name");
        std::string name = j->get<std::string>();
        // Only the existence of the file is checked; the template is loaded on first use by
        // TemplateRef::prototype. A template may therefore name itself in a field, to spawn copies
        // of itself, without counting as one that contains itself.
        if (!Templates::exists(name)) throw DataError(str(here(n), ": missing template '", name, "'"));
        t = TemplateRef(name);
    }
    void array(const char* n, ArraySlot& a) override {
        const json* j = at(n);
        if (!j) return;
        if (!j->is_array()) throw DataError(here(n) + ": expected a list");
        // Taken before where_ changes, so that each element's place is built from the list's own
        // place: "path[0]", "path[1]" and so on.
        std::string base = here(n);
        // The list in the file sets the length, also when it overrides a list copied from a nested
        // template.
        a.resize(j->size());
        for (size_t i = 0; i < j->size(); ++i) {
            // Each element gets a level of its own and is then read with a null name, which at()
            // answers with the element itself. j points into the document, not into stack_, so
            // growing the stack does not disturb it.
            stack_.push_back({&(*j)[i], {}});
            std::string saved = where_;
            where_ = str(base, "[", i, "]");
            a.visitElement(*this, i);
            where_ = saved;
            stack_.pop_back();
        }
    }
    void object(const char* n, StructSlot& s) override {
        const json* j = at(n);
        if (!j) return;
        if (!j->is_object()) throw DataError(here(n) + ": expected an object");
        std::string saved = where_;
        where_ = here(n);
        // A struct gets its own level, so its field names are checked against its own keys and
        // cannot mix with those of the component around it.
        stack_.push_back({j, {}});
        s.visit(*this);
        checkUnknown(stack_.back(), where_, false);
        stack_.pop_back();
        where_ = saved;
    }

private:
    // One JSON value being read, with the names asked of it so far.
    struct Level {
        const json* node;
        std::vector<std::string> seen;
    };
    // Finds the value for a field, or null if the key is absent. A null name means the level's
    // value itself, as for list elements. Each name asked for is noted as seen, so fields() must
    // visit its fields even when it has no use for them at the moment; a key it passes over is
    // reported as unknown.
    const json* at(const char* n) {
        Level& l = stack_.back();
        if (!n) return l.node;
        if (!l.node->is_object()) throw DataError(where_ + ": expected an object");
        l.seen.emplace_back(n);
        auto it = l.node->find(n);
        return it == l.node->end() ? nullptr : &*it;
    }
    std::string here(const char* n) const { return n ? str(where_, ".", n) : where_; }
    // Rejects keys that no field asked for, which catches misspelt names that would otherwise
    // silently keep their defaults. It must run after the fields were visited. "type" is let
    // through at every level, and a key starting with "//" serves as a comment.
    static void checkUnknown(const Level& l, const std::string& where, bool componentLevel) {
        if (!l.node->is_object()) return;
        for (auto& [k, v] : l.node->items()) {
            if (k == "type" || (componentLevel && k == "enabled") || k.rfind("//", 0) == 0) continue;
            if (std::find(l.seen.begin(), l.seen.end(), k) == l.seen.end())
                throw DataError(str(where, ": unknown field '", k, "'"));
        }
    }
    const PathScope& scope_;
    std::string where_;
    std::vector<Level> stack_;
};

// Redirects references after a copy. A reference to an object inside the copied tree moves to its
// counterpart; one that is not in the map, such as to an object outside the tree, keeps its
// target.
class RemapFields final : public NullFields {
public:
    explicit RemapFields(const std::unordered_map<const Object*, Object*>& m) : NullFields(Mode::Remap), map_(m) {}
    void ref(const char*, RefSlot& slot) override {
        Object* o = slot.get();
        if (!o) return;
        auto it = map_.find(o);
        if (it != map_.end()) slot.assignObject(it->second);
    }

private:
    const std::unordered_map<const Object*, Object*>& map_;
};

// Writes fields into a JSON value, for reading rather than loading back: references come out as a
// path with the type name behind it. stack_ points at the value being filled, a local of the
// caller or of array() and object(), so each entry must be popped before that local goes away.
class DumpFields final : public Fields {
public:
    explicit DumpFields(json& out) : Fields(Mode::Dump) { stack_.push_back(&out); }
    void value(const char* n, bool& v) override { put(n, v); }
    void value(const char* n, int& v) override { put(n, v); }
    // The float is widened to double in the JSON value, so 0.1f prints as 0.10000000149011612.
    void value(const char* n, float& v) override { put(n, v); }
    void value(const char* n, double& v) override { put(n, v); }
    void value(const char* n, std::string& v) override { put(n, v); }
    void value(const char* n, Vector2& v) override { put(n, json::array({v.x, v.y})); }
    void value(const char* n, Vector3& v) override { put(n, json::array({v.x, v.y, v.z})); }
    void value(const char* n, Vector4& v) override { put(n, json::array({v.x, v.y, v.z, v.w})); }
    void value(const char* n, Quaternion& v) override { put(n, json::array({v.x, v.y, v.z, v.w})); }
    void value(const char* n, Color& v) override { put(n, json::array({v.r, v.g, v.b, v.a})); }
    void value(const char* n, Rect& v) override { put(n, json::array({v.x, v.y, v.width, v.height})); }
    void layerMask(const char* n, LayerMask& m) override {
        json names = json::array();
        for (int l = 0; l < LayerMask::kCount; ++l)
            if (m.contains(l)) {
                std::string name = LayerMask::layerToName(l);
                // A layer without a name is written as its index, so that it still shows in the
                // dump.
                if (name.empty()) names.push_back(l);
                else names.push_back(std::move(name));
            }
        put(n, std::move(names));
    }
    void ref(const char* n, RefSlot& s) override {
        Object* o = s.get();
        if (!o) return put(n, nullptr);
        if (auto* c = dynamic_cast<Component*>(o)) return put(n, c->transform().path() + " (" + c->typeName() + ")");
        if (auto* g = dynamic_cast<GameObject*>(o)) return put(n, g->transform().path());
        put(n, o->name());
    }
    void templ(const char* n, TemplateRef& t) override { put(n, t.empty() ? json(nullptr) : json(t.name())); }
    void array(const char* n, ArraySlot& a) override {
        json arr = json::array();
        for (size_t i = 0; i < a.size(); ++i) {
            json el;
            // The element is visited with a null name, so put() replaces el as a whole instead of
            // adding a key to it.
            stack_.push_back(&el);
            a.visitElement(*this, i);
            stack_.pop_back();
            arr.push_back(el);
        }
        put(n, arr);
    }
    void object(const char* n, StructSlot& s) override {
        json o = json::object();
        stack_.push_back(&o);
        s.visit(*this);
        // Popped before put(), so that the finished struct lands in the level around it and not in
        // itself.
        stack_.pop_back();
        put(n, o);
    }

private:
    void put(const char* n, json v) {
        if (n) (*stack_.back())[n] = std::move(v);
        else *stack_.back() = std::move(v);
    }
    std::vector<json*> stack_;
};

}  // namespace

// ---- building and copying trees

struct ObjectBuilder {
    using Map = std::unordered_map<const Object*, Object*>;

    // With an owner the object is a prototype, marked as such and kept by the store. Without one
    // the caller gets a bare pointer and must see to its ownership; copyTree does so by
    // registering it with the engine.
    static GameObject* newObject(const std::string& name, std::vector<std::unique_ptr<GameObject>>* owner) {
        auto* go = new GameObject();
        go->name_ = name;
        if (owner) {
            go->prototype_ = true;
            owner->emplace_back(go);
        }
        return go;
    }

    // Hands the component to the object without calling onAttached. Live copies get that call at
    // the end of copyLive; prototypes get none here.
    static void attachRaw(GameObject* go, Component* c) {
        c->gameObject_ = go;
        go->components_.emplace_back(c);
    }

    // Links both directions and keeps the child's local values as they are. The dirty mark is
    // needed because a new parent changes the child's place in the world.
    static void linkChild(Transform* parent, Transform* child) {
        child->parent_ = parent;
        parent->children_.push_back(child);
        child->dirty_ = true;
        parent->markTreeChanged();
    }

    // Copies src and its subtree. owner: the prototype store, or null for live objects (which
    // are registered with the engine but get no lifecycle calls here).
    static GameObject* copyTree(const GameObject& src, Map& map, std::vector<std::unique_ptr<GameObject>>* owner,
                                std::vector<Component*>& copied) {
        // Used for live copies only; with an owner the pointer is not touched.
        Engine* e = Engine::instance();
        GameObject* go = newObject(src.name_, owner);
        if (!owner) e->registerObject(go, false);
        go->layer_ = src.layer_;
        go->tag_ = src.tag_;
        go->activeSelf_ = src.activeSelf_;
        Transform& t = *go->transform_;
        const Transform& st = *src.transform_;
        t.localPosition_ = st.localPosition_;
        t.localRotation_ = st.localRotation_;
        t.localScale_ = st.localScale_;
        // The object, its transform and each component are entered separately, since a field may
        // refer to any of the three.
        map[&src] = go;
        map[&st] = &t;
        // Starts at 1 because the transform sits first: the new object already has its own, and
        // its values were copied above.
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component& sc = *src.components_[i];
            if (sc.destroying_) continue;
            // Looked up by the run-time type, so a component is cloned as its actual class. One
            // that cannot be cloned is logged and left out, and the rest of the object is still
            // copied.
            const ComponentType* type = ComponentRegistry::find(std::type_index(typeid(sc)));
            if (!type || !type->clone) {
                Log::error(str("cannot copy component ", typeid(sc).name(), " of ", st.path(),
                               ": the type is not registered or not copyable"));
                continue;
            }
            Component* c = type->clone(sc);
            attachRaw(go, c);
            map[&sc] = c;
            copied.push_back(c);
        }
        // Children are copied in order, and all share the one map, so a reference can cross from
        // any branch of the tree to another once remap runs.
        for (Transform* child : st.children_) {
            GameObject* cg = copyTree(child->gameObject(), map, owner, copied);
            linkChild(&t, cg->transform_);
        }
        return go;
    }

    // Runs only after the whole copy exists; a reference to a part not yet copied would miss in
    // the map and keep pointing at the original.
    static void remap(const std::vector<Component*>& copied, const Map& map) {
        RemapFields remap(map);
        for (Component* c : copied) c->fields(remap);
    }

    // Live copies of several roots sharing one reference map; returned inactive-pending.
    static std::vector<GameObject*> copyLive(const std::vector<const GameObject*>& roots, Transform* parent) {
        // One map serves all roots, so a reference from one scene root to another ends up at the
        // live copy. Needs a running engine, as copyTree registers each object with it.
        Map map;
        std::vector<Component*> copied;
        std::vector<GameObject*> out;
        for (const GameObject* r : roots) out.push_back(copyTree(*r, map, nullptr, copied));
        remap(copied, map);
        Engine* e = Engine::instance();
        for (GameObject* g : out) {
            if (parent) linkChild(parent, g->transform_);
            else e->roots_.push_back(g->transform_);
        }
        // Called last, when references are redirected and every object has its parent. The copies
        // still await activation, which is left to the caller.
        for (Component* c : copied) c->onAttached();
        return out;
    }

    // ---- parsing

    struct Pending {
        // A component waiting for its fields. data points into the parsed document, which must
        // therefore stay alive and unchanged until loadPending is done.
        Component* component;
        const json* data;
        std::string where;
    };

    // State shared by all nodes of one file: its name for messages, the store that owns the
    // objects, and the queue of components still to be filled.
    struct Context {
        std::string file;
        std::vector<std::unique_ptr<GameObject>>* owner;
        std::vector<Pending> pending;
    };

    // Builds one node with everything below it and returns it unlinked; the caller attaches it.
    // path serves messages only. Component data is queued in the order parent, children,
    // overrides, and loadPending keeps that order, so overrides are read after the data they
    // change.
    static GameObject* buildNode(const json& node, const std::string& path, Context& ctx) {
        std::string where = str(ctx.file, ": ", path.empty() ? std::string("(root)") : path);
        if (!node.is_object()) throw DataError(where + ": expected an object");
        GameObject* go = nullptr;
        if (auto it = node.find("template"); it != node.end()) {
            if (!it->is_string()) throw DataError(where + ".template: expected a template name");
            std::string error;
            std::shared_ptr<Template> tpl = Templates::load(it->get<std::string>(), &error);
            if (!tpl) throw DataError(str(where, ".template: ", error));
            Map map;
            std::vector<Component*> copied;
            // The cached template is shared, so it is copied into this file's own store, and the
            // keys and overrides below alter that copy alone. Its fields were loaded with the
            // template; only the changes from this file are queued.
            go = copyTree(*tpl->root, map, ctx.owner, copied);
            remap(copied, map);
        } else {
            go = newObject("GameObject", ctx.owner);
        }
        // For a template node these keys replace what was copied from the template's root, so a
        // "position" here wins over the template's own.
        for (auto& [key, v] : node.items()) {
            std::string at = str(where, ".", key);
            if (key == "template" || key == "components" || key == "children" || key == "overrides" ||
                key.rfind("//", 0) == 0) {
                continue;
            } else if (key == "name") {
                if (!v.is_string()) throw DataError(at + ": expected text");
                go->name_ = v.get<std::string>();
            } else if (!applyObjectKey(go, key, v, at)) {
                throw DataError(str(where, ": unknown key '", key, "'"));
            }
        }
        if (auto it = node.find("components"); it != node.end()) addComponents(go, *it, where, ctx);
        if (auto it = node.find("children"); it != node.end()) addChildren(go, *it, path, where, ctx);
        // Comes after children, so an override path can also reach a child added by this same
        // node.
        if (auto it = node.find("overrides"); it != node.end()) {
            if (!it->is_object()) throw DataError(where + ".overrides: expected an object");
            for (auto& [childPath, ov] : it->items()) {
                std::string at = str(where, ".overrides[\"", childPath, "\"]");
                // An empty path means the node itself, which is how the components of the
                // template's root are overridden.
                Transform* target = childPath.empty() ? go->transform_ : go->transform_->find(childPath);
                if (!target) throw DataError(str(at, ": no child '", childPath, "'"));
                if (!ov.is_object()) throw DataError(at + ": expected an object");
                for (auto& [key, v] : ov.items()) {
                    if (key.rfind("//", 0) == 0) continue;
                    // Object keys are tried first, then components, children and name; whatever is
                    // left is taken as the type name of a component on the target. A component
                    // type named like one of these keys could not be overridden here.
                    if (applyObjectKey(&target->gameObject(), key, v, at + "." + key)) continue;
                    // A nested template's inner nodes take further components and children.
                    if (key == "components") {
                        addComponents(&target->gameObject(), v, at, ctx);
                        continue;
                    }
                    if (key == "children") {
                        // Joins the two paths for messages: node "Castle" with override "Gate"
                        // gives "Castle/Gate", and either part may be empty.
                        std::string base = childPath.empty() ? path : (path.empty() ? childPath : path + "/" + childPath);
                        addChildren(&target->gameObject(), v, base, at, ctx);
                        continue;
                    }
                    if (key == "name") {
                        target->gameObject().name_ = v.get<std::string>();
                        continue;
                    }
                    Component* c = target->gameObject().getComponent(key);
                    if (!c) {
                        // Tells apart a type name that does not exist from a real one that this
                        // object lacks.
                        if (!ComponentRegistry::find(key)) throw DataError(str(at, ": unknown component '", key, "'"));
                        throw DataError(str(at, ": the object has no component '", key, "'"));
                    }
                    ctx.pending.push_back({c, &v, str(at, " ", key)});
                }
            }
        }
        return go;
    }

    // Creates the components with their defaults and attaches them at once, so that references can
    // find them; their fields wait in ctx.pending.
    static void addComponents(GameObject* go, const json& list, const std::string& where, Context& ctx) {
        if (!list.is_array()) throw DataError(where + ".components: expected a list");
        for (const json& cj : list) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                throw DataError(where + ".components: each component needs a \"type\"");
            std::string type = cj["type"].get<std::string>();
            const ComponentType* t = ComponentRegistry::find(type);
            if (!t) throw DataError(str(where, ": unknown component '", type, "'"));
            Component* c = t->create();
            attachRaw(go, c);
            ctx.pending.push_back({c, &cj, str(where, " ", type)});
        }
    }

    static void addChildren(GameObject* go, const json& list, const std::string& path, const std::string& where,
                            Context& ctx) {
        if (!list.is_array()) throw DataError(where + ".children: expected a list");
        for (const json& child : list) {
            // The name is read ahead of buildNode so that messages can show the child's path. A
            // missing or malformed name falls back to the default here, and buildNode reports the
            // malformed one.
            std::string childName = child.is_object() && child.contains("name") && child["name"].is_string()
                                        ? child["name"].get<std::string>()
                                        : "GameObject";
            GameObject* cg = buildNode(child, path.empty() ? childName : path + "/" + childName, ctx);
            linkChild(go->transform_, cg->transform_);
        }
    }

    // Sets a key that belongs to the object or its transform, and returns false for any other. The
    // caller decides what that means: buildNode reports an unknown key, overrides go on to look
    // for a component.
    static bool applyObjectKey(GameObject* go, const std::string& key, const json& v, const std::string& at) {
        Transform& t = *go->transform_;
        if (key == "layer") go->layer_ = layerFrom(v, at);
        else if (key == "tag") {
            if (!v.is_string()) throw DataError(at + ": expected text");
            go->tag_ = v.get<std::string>();
        } else if (key == "active") {
            if (!v.is_boolean()) throw DataError(at + ": expected true or false");
            go->activeSelf_ = v.get<bool>();
        } else if (key == "position") t.localPosition_ = vec3(v, at);
        else if (key == "rotation") t.localRotation_ = rotationFrom(v, at);
        else if (key == "scale") {
            if (v.is_number()) {
                // A single number scales evenly: 2 becomes (2, 2, 2).
                float s = v.get<float>();
                t.localScale_ = {s, s, s};
            } else {
                t.localScale_ = vec3(v, at);
            }
        } else return false;
        t.dirty_ = true;
        return true;
    }

    // The second pass. The tree must be complete and linked, with scope covering its roots,
    // because reference fields are resolved here.
    static void loadPending(Context& ctx, const PathScope& scope) {
        for (Pending& p : ctx.pending) {
            JsonLoad load(*p.data, scope, p.where);
            if (auto it = p.data->find("enabled"); it != p.data->end()) {
                if (!it->is_boolean()) throw DataError(p.where + ".enabled: expected true or false");
                // A switch is refused on a component type that does not have one, rather than
                // being quietly ignored.
                if (!p.component->hasEnabledSwitch()) throw DataError(p.where + ".enabled: this component has no switch");
                p.component->enabled_ = it->get<bool>();
            }
            try {
                p.component->fields(load);
            } catch (const DataError& e) {
                // A component's own check (thrown from fields) names only the field: add where it is.
                std::string m = e.what();
                // Messages from JsonLoad already start with the file name and pass unchanged. A
                // component's own "speed: too low" becomes "a.json: Body Mover.speed: too low".
                if (m.rfind(ctx.file, 0) == 0) throw;
                throw DataError(str(p.where, ".", m));
            }
            // Must follow fields(), which is what records the names that are known.
            load.finish();
        }
    }
};

// ---- templates

Template::~Template() = default;
ParsedScene::~ParsedScene() = default;

namespace {
std::unordered_map<std::string, std::shared_ptr<Template>>& templateCache() {
    static std::unordered_map<std::string, std::shared_ptr<Template>> c;
    return c;
}
std::vector<std::string> loadingStack;  // guards against a template that contains itself
}  // namespace

// Parses the text and rewrites the library's errors as a DataError with file, line and column.
// parse_error is caught first because it derives from json::exception and is the one that carries
// a byte position.
json parseJsonText(const std::string& text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // The library counts bytes from 1 and uses 0 for an unknown place, hence the shift. Its
        // own prefix, up to the first "; ", is cut off when there is one.
        std::string msg = e.what();
        auto colon = msg.find("; ");
        throw DataError(str(file, ": ", lineColumn(text, e.byte > 0 ? e.byte - 1 : 0), ": ",
                            colon == std::string::npos ? msg : msg.substr(colon + 2)));
    } catch (const json::exception& e) {
        // A number too large for a double ("number overflow parsing '1e999'"): the library names
        // the number, not its place.
        std::string msg = e.what();
        const size_t open = msg.find('\''), close = msg.rfind('\'');
        size_t at = std::string::npos;
        if (open != std::string::npos && close > open) at = text.find(msg.substr(open + 1, close - open - 1));
        const size_t bracket = msg.find("] ");
        throw DataError(str(file, ": ", at == std::string::npos ? std::string() : lineColumn(text, at) + ": ",
                            bracket == std::string::npos ? msg : msg.substr(bracket + 2)));
    }
}

bool Templates::exists(const std::string& name) { return !Resources::path("templates/" + name).empty(); }

void Templates::clearCache() { templateCache().clear(); }

// Returns the cached template, or reads and parses it. Failures are not cached, so the next call
// tries again. error may be null.
std::shared_ptr<Template> Templates::load(const std::string& name, std::string* error) {
    auto& cache = templateCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string file = Resources::path("templates/" + name);
    if (file.empty()) {
        if (error) *error = str("missing template '", name, "' (", Resources::root(), "/templates/", name, ".json)");
        return nullptr;
    }
    ReadResult read = Resources::read("templates/" + name);
    Resources::unloadAsset("templates/" + name);
    if (read.status != ReadStatus::Ok) {
        // A read error is reported as one, never parsed as an empty text.
        if (error) *error = read.status == ReadStatus::Missing ? str("missing template '", name, "'") : read.error;
        return nullptr;
    }
    auto tpl = parseTemplateText(name, read.text, file, error);
    // Entered only after a full parse. A template that contains itself therefore misses the cache
    // on the inner load and runs into the loadingStack check.
    if (tpl) cache[name] = tpl;
    return tpl;
}

std::shared_ptr<Template> parseTemplateText(const std::string& name, const std::string& text, const std::string& file,
                                            std::string* error) {
    auto fail = [&](const std::string& msg) -> std::shared_ptr<Template> {
        if (error) *error = msg;
        return nullptr;
    };
    // The names being parsed form a chain: if A nests B and B nests A, the inner A is found here.
    // Its failure travels out through buildNode as a DataError at each level, so the outer load
    // fails too.
    if (std::find(loadingStack.begin(), loadingStack.end(), name) != loadingStack.end())
        return fail(str(file, ": the template contains itself"));
    auto tpl = std::make_shared<Template>();
    tpl->name = name;
    tpl->file = file;
    loadingStack.push_back(name);
    try {
        json doc = parseJsonText(text, file);
        // The template owns its objects from the start, so a DataError halfway frees everything
        // built so far along with it.
        ObjectBuilder::Context ctx{file, &tpl->objects, {}};
        tpl->root = ObjectBuilder::buildNode(doc, "", ctx);
        PathScope scope{{tpl->root}, true};
        ObjectBuilder::loadPending(ctx, scope);
    } catch (const DataError& e) {
        loadingStack.pop_back();
        return fail(e.what());
    }
    loadingStack.pop_back();
    return tpl;
}

// Loads on first use and keeps the result, so later calls skip the lookup. The returned object
// belongs to the template. Null means an empty name or a failed load, and callers must handle
// both.
GameObject* TemplateRef::prototype() const {
    if (name_.empty()) return nullptr;
    if (!cache_) {
        std::string error;
        cache_ = Templates::load(name_, &error);
        if (!cache_) {
            // Needed now and not there: what the game would do without it (a battle won without
            // its panel, a level without its building) is no game, so the run ends as a scene
            // that cannot be loaded does.
            Log::error(str(error, "; the run ends"));
            Application::quit(3);
            return nullptr;
        }
    }
    return cache_->root;
}

// ---- scenes

std::vector<std::string> parseBuildList(const std::string& text, const std::string& file) {
    json doc = parseJsonText(text, file);
    if (!doc.is_object()) throw DataError(str(file, ": expected an object with \"scenes\""));
    for (auto& [k, v] : doc.items())
        if (k != "scenes" && k.rfind("//", 0) != 0) throw DataError(str(file, ": unknown key '", k, "'"));
    auto it = doc.find("scenes");
    if (it == doc.end() || !it->is_array()) throw DataError(str(file, ": scenes: expected a list of scene names"));
    std::vector<std::string> list;
    for (size_t i = 0; i < it->size(); ++i) {
        const json& s = (*it)[i];
        // Only the form of the name is checked, not whether such a scene exists.
        if (!s.is_string() || !Resources::isValidName(s.get<std::string>()))
            throw DataError(str(file, ": scenes[", i, "]: expected a scene name, found ", s.dump()));
        list.push_back(s.get<std::string>());
    }
    return list;
}

// Reads the list again only when the resource root changes. The root is stored before reading, so
// a missing or broken file is logged once and gives an empty list until the root changes again.
const std::vector<std::string>& buildList() {
    static std::string root;
    static std::vector<std::string> list;
    if (root != Resources::root()) {
        root = Resources::root();
        list.clear();
        std::string file = Resources::path("scenes/build");
        if (auto text = Resources::loadText("scenes/build")) {
            try {
                list = parseBuildList(*text, file);
            } catch (const DataError& e) {
                Log::error(e.what());
            }
        } else {
            Log::error(str("missing ", Resources::root(), "/scenes/build.json"));
        }
    }
    return list;
}

bool sceneExists(const std::string& name) { return !Resources::path("scenes/" + name).empty(); }

// Reads the scene from its file on each call; unlike templates, scenes are not cached here.
// Returns null with the reason in error, which may be null.
std::unique_ptr<ParsedScene> parseScene(const std::string& name, std::string* error) {
    std::string file = Resources::path("scenes/" + name);
    if (file.empty()) {
        if (error) *error = str("missing scene '", name, "' (", Resources::root(), "/scenes/", name, ".json)");
        return nullptr;
    }
    ReadResult read = File::read(file, false, readLimit::kResource);
    if (read.status != ReadStatus::Ok) {
        if (error) *error = str(file, ": cannot be read (", read.error, ")");
        return nullptr;
    }
    return parseSceneText(name, read.text, file, error);
}

std::unique_ptr<ParsedScene> parseSceneText(const std::string& name, const std::string& text, const std::string& file,
                                            std::string* error) {
    auto scene = std::make_unique<ParsedScene>();
    scene->name = name;
    scene->file = file;
    try {
        // Kept in the scene rather than in a local, so "settings" stays available to the caller;
        // this function accepts that key but does not interpret it.
        scene->document = parseJsonText(text, file);
        const json& doc = scene->document;
        if (!doc.is_object()) throw DataError(file + ": expected an object");
        for (auto& [k, v] : doc.items())
            if (k != "name" && k != "settings" && k != "objects" && k.rfind("//", 0) != 0)
                throw DataError(str(file, ": unknown key '", k, "'"));
        ObjectBuilder::Context ctx{file, &scene->objects, {}};
        if (auto it = doc.find("objects"); it != doc.end()) {
            if (!it->is_array()) throw DataError(file + ": objects: expected a list");
            for (const json& node : *it) {
                std::string n = node.is_object() && node.contains("name") && node["name"].is_string()
                                    ? node["name"].get<std::string>()
                                    : "GameObject";
                scene->roots.push_back(ObjectBuilder::buildNode(node, n, ctx));
            }
        }
        // Made after the loop because it copies the list of roots, and a reference may lead to any
        // of them.
        PathScope scope{scene->roots, false};
        ObjectBuilder::loadPending(ctx, scope);
    } catch (const DataError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return scene;
}

// Copies all roots in one go so that references between them stay inside the new set. The
// prototypes are left as they were, and the returned roots are not yet activated.
std::vector<GameObject*> instantiateScene(const ParsedScene& scene) {
    std::vector<const GameObject*> roots(scene.roots.begin(), scene.roots.end());
    return ObjectBuilder::copyLive(roots, nullptr);
}

// ---- instantiate

static GameObject* instantiateAt(const GameObject& original, Transform* parent, const Vector3* pos,
                                 const Quaternion* rot) {
    Engine* e = Engine::instance();
    if (!e) {
        Log::error("instantiate without an engine");
        return nullptr;
    }
    GameObject* go = ObjectBuilder::copyLive({&original}, parent)[0];
    // Placed before activation, so code that runs on activation already finds the object where it
    // belongs. Without a position or rotation the original's local values stay.
    if (pos) go->transform().setPosition(*pos);
    if (rot) go->transform().setRotation(*rot);
    e->activateTree(go);
    return go;
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
    return instantiateAt(original, parent, nullptr, nullptr);
}

GameObject* instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return instantiateAt(original, parent, &position, &rotation);
}

// Returns null for an empty reference or a template that failed to load.
GameObject* instantiate(const TemplateRef& t, Transform* parent) {
    GameObject* proto = t.prototype();
    return proto ? instantiate(*proto, parent) : nullptr;
}

GameObject* instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* proto = t.prototype();
    return proto ? instantiate(*proto, position, rotation, parent) : nullptr;
}

// ---- dump

static json dumpTree(const GameObject& g) {
    json node;
    node["name"] = g.name();
    node["layer"] = LayerMask::layerToName(g.layer());
    node["active"] = g.activeSelf();
    Transform& t = g.transform();
    Vector3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
    node["position"] = {p.x, p.y, p.z};
    node["rotation"] = {e.x, e.y, e.z};
    node["scale"] = {s.x, s.y, s.z};
    json comps = json::array();
    for (size_t i = 1; i < g.components().size(); ++i) {
        Component& c = *g.components()[i];
        json cj;
        cj["type"] = c.typeName();
        DumpFields dump(cj);
        c.fields(dump);
        comps.push_back(cj);
    }
    node["components"] = comps;
    json kids = json::array();
    for (Transform* k : t.children()) kids.push_back(dumpTree(k->gameObject()));
    node["children"] = kids;
    return node;
}

std::string dumpObject(const GameObject& obj) { return dumpTree(obj).dump(2); }

}  // namespace hv
