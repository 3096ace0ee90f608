// Base of everything in a scene, and Ref<T>, the weak handle that reads as empty once its
// object has been destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace hv {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class GameObject;
class Component;

class Object {
public:
    Object();
    Object(const Object& other);  // copies the name only; the copy is a new object
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& name() const { return name_; }
    virtual void setName(const std::string& n) { name_ = n; }
    int instanceID() const { return id_; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }

    // Destroys a GameObject (with its children) or a Component at the end of the frame, or after
    // delay seconds of game time. The object reads as alive until then.
    static void destroy(Object* obj, float delay = 0.0f);
    static void destroyImmediate(Object* obj);
    // Keeps a root GameObject (or a component's root object) across scene loads.
    static void dontDestroyOnLoad(Object* obj);

protected:
    std::string name_;

private:
    friend class Engine;
    std::shared_ptr<detail::Life> life_;
    int id_;
};

inline void destroy(Object* obj, float delay = 0.0f) { Object::destroy(obj, delay); }
inline void destroyImmediate(Object* obj) { Object::destroyImmediate(obj); }
inline void dontDestroyOnLoad(Object* obj) { Object::dontDestroyOnLoad(obj); }

// Weak handle to an Object. Empty once the object is destroyed (after the end of the frame in
// which destroy was called). Copyable, comparable, and cheap to test.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.lifeHandle()), ptr_(o.rawUnchecked()) {}

    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset(nullptr);
        return *this;
    }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator!=(std::nullptr_t) const { return get() != nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    void reset(T* p) {
        ptr_ = p;
        life_ = p ? static_cast<const Object*>(p)->life() : nullptr;
    }
    const std::shared_ptr<detail::Life>& lifeHandle() const { return life_; }
    T* rawUnchecked() const { return ptr_; }

private:
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace hv
