// Declaring a component's editor-set fields once:
//   void fields(Fields& f) override { f("speed", speed); f("muzzle", muzzle); f("bullet", bulletTemplate); }
// The same declaration loads JSON, remaps references when an object tree is copied, and dumps
// objects for debugging. Kinds: bool, int, float, double, string, enums (as int), Vector2/3/4,
// Quaternion, Color, Rect, LayerMask, Ref<T> (an object or component by path), TemplateRef, std::vector of
// any of these, and plain structs with their own fields(Fields&).
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "core/GameObject.h"
#include "math/Math.h"

namespace hv {

class Fields;
class TemplateRef;

// Type-erased view of a Ref<T> field.
struct RefSlot {
    virtual ~RefSlot() = default;
    virtual Object* get() const = 0;
    // Points the field at what it takes from go (the object, its transform or its component T).
    virtual bool assignFrom(GameObject* go) = 0;
    // Points the field at exactly obj when obj is of the field's type.
    virtual bool assignObject(Object* obj) = 0;
    virtual void clear() = 0;
};

struct ArraySlot {
    virtual ~ArraySlot() = default;
    virtual size_t size() const = 0;
    virtual void resize(size_t n) = 0;
    virtual void visitElement(Fields& f, size_t i) = 0;  // visits element i with a null name
};

struct StructSlot {
    virtual ~StructSlot() = default;
    virtual void visit(Fields& f) = 0;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
concept HasFields = requires(T& t, Fields& f) { t.fields(f); };

class Fields {
public:
    enum class Mode { Load, Remap, Dump, Other };
    explicit Fields(Mode m) : mode_(m) {}
    virtual ~Fields() = default;
    Mode mode() const { return mode_; }

    template <class T>
    void operator()(const char* name, T& v);

    // A null name visits the current value itself (an array element).
    virtual void value(const char* name, bool& v) = 0;
    virtual void value(const char* name, int& v) = 0;
    virtual void value(const char* name, float& v) = 0;
    virtual void value(const char* name, double& v) = 0;
    virtual void value(const char* name, std::string& v) = 0;
    virtual void value(const char* name, Vector2& v) = 0;
    virtual void value(const char* name, Vector3& v) = 0;
    virtual void value(const char* name, Vector4& v) = 0;
    virtual void value(const char* name, Quaternion& v) = 0;
    virtual void value(const char* name, Color& v) = 0;
    virtual void value(const char* name, Rect& v) = 0;
    virtual void ref(const char* name, RefSlot& slot) = 0;
    virtual void templ(const char* name, TemplateRef& t) = 0;
    virtual void array(const char* name, ArraySlot& a) = 0;
    virtual void object(const char* name, StructSlot& s) = 0;
    // A layer mask; visitors that don't care see its bits as an int.
    virtual void layerMask(const char* name, LayerMask& m) { value(name, m.value); }

private:
    Mode mode_;
};

template <class T>
struct RefSlotFor final : RefSlot {
    Ref<T>& r;
    explicit RefSlotFor(Ref<T>& ref) : r(ref) {}
    Object* get() const override { return r.get(); }
    bool assignFrom(GameObject* go) override {
        if (!go) return false;
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            r = go;
            return true;
        } else if constexpr (std::is_same_v<T, Transform>) {
            r = &go->transform();
            return true;
        } else {
            T* c = go->getComponent<T>();
            r = c;
            return c != nullptr;
        }
    }
    bool assignObject(Object* obj) override {
        if (auto* t = dynamic_cast<T*>(obj)) {
            r = t;
            return true;
        }
        return false;
    }
    void clear() override { r = nullptr; }
};

template <class V>
struct ArraySlotFor final : ArraySlot {
    V& v;
    explicit ArraySlotFor(V& vec) : v(vec) {}
    size_t size() const override { return v.size(); }
    void resize(size_t n) override { v.resize(n); }
    void visitElement(Fields& f, size_t i) override { f(nullptr, v[i]); }
};

template <class S>
struct StructSlotFor final : StructSlot {
    S& s;
    explicit StructSlotFor(S& st) : s(st) {}
    void visit(Fields& f) override { s.fields(f); }
};

template <class T>
void Fields::operator()(const char* name, T& v) {
    if constexpr (std::is_enum_v<T>) {
        int i = static_cast<int>(v);
        value(name, i);
        v = static_cast<T>(i);
    } else if constexpr (IsRef<T>::value) {
        RefSlotFor<typename IsRef<T>::Target> slot(v);
        ref(name, slot);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        templ(name, v);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        layerMask(name, v);
    } else if constexpr (IsVector<T>::value) {
        static_assert(!std::is_same_v<typename IsVector<T>::Element, bool>, "use std::vector<int> for flags");
        ArraySlotFor<T> slot(v);
        array(name, slot);
    } else if constexpr (HasFields<T>) {
        StructSlotFor<T> slot(v);
        object(name, slot);
    } else {
        value(name, v);
    }
}

// A visitor that ignores everything; derive and override what you need.
class NullFields : public Fields {
public:
    explicit NullFields(Mode m = Mode::Other) : Fields(m) {}
    void value(const char*, bool&) override {}
    void value(const char*, int&) override {}
    void value(const char*, float&) override {}
    void value(const char*, double&) override {}
    void value(const char*, std::string&) override {}
    void value(const char*, Vector2&) override {}
    void value(const char*, Vector3&) override {}
    void value(const char*, Vector4&) override {}
    void value(const char*, Quaternion&) override {}
    void value(const char*, Color&) override {}
    void value(const char*, Rect&) override {}
    void ref(const char*, RefSlot&) override {}
    void templ(const char*, TemplateRef&) override {}
    void array(const char*, ArraySlot& a) override {
        for (size_t i = 0; i < a.size(); ++i) a.visitElement(*this, i);
    }
    void object(const char*, StructSlot& s) override { s.visit(*this); }
};

}  // namespace hv
