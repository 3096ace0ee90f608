// The one way a component is reached through its class: a static InstanceSlot. The generic
// bases of the manager components keep one registered instance per concrete type T in it: a
// later instance logs a warning and destroys its own object. Subclasses that override awake or
// onDestroy must call the base's. Screens and services with rules of their own (a screen made
// again replaces the last, a service that is found or made on first use) hold a slot directly.
#pragma once

#include "base/Log.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"

// A weak handle to the registered component of a kind: it reads as empty once the component's
// object has been destroyed (at the end of the frame that destroyed it).
template <class T>
class InstanceSlot {
public:
    T* get() const { return ref_.get(); }
    explicit operator bool() const { return get() != nullptr; }
    // This one holds the slot, replacing any earlier one.
    void take(T* self) { ref_ = self; }
    // This one holds the slot unless another live one does; true when this one holds it now.
    bool claim(T* self) {
        if (T* current = get(); current && current != self) return false;
        ref_ = self;
        return true;
    }
    // Empty at once: a closing handler, before the end of the frame destroys the object.
    void clear() { ref_ = nullptr; }
    // Empty when self holds the slot, as a component's onDestroy: one replaced by a later
    // component leaves the later one in place.
    void release(const T* self) {
        if (ref_.rawUnchecked() == self) ref_ = nullptr;
    }

private:
    hv::Ref<T> ref_;
};

template <class T>
class Singleton : public hv::Behaviour {
public:
    // The registered component, or nothing. Never creates or searches for one.
    static T* Instance() { return _instance.get(); }

    void awake() override { registerSelf(); }
    void onDestroy() override { _instance.release(static_cast<T*>(this)); }

protected:
    Singleton() = default;
    // A set-up hook left to subclasses: the base never calls it and none overrides it.
    virtual void InitOnAwake() {}

    // Registers this component; false when another is registered (this object is destroyed).
    bool registerSelf() {
        if (_instance.claim(static_cast<T*>(this))) return true;
        hv::Log::warning(hv::str("one instance already created :", _instance.get()->gameObject().name(),
                                 " destroy this new one!"));
        hv::destroy(&gameObject());
        return false;
    }

    static inline InstanceSlot<T> _instance;
};

// The same, for services that survive every later scene load.
template <class T>
class SingletonDontDestroy : public Singleton<T> {
public:
    void awake() override {
        if (this->registerSelf()) hv::dontDestroyOnLoad(&this->gameObject());
    }

protected:
    SingletonDontDestroy() = default;
};
