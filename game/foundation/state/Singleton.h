// Generic bases of the manager components: one registered instance per concrete type T.
// A later instance logs a warning and destroys its own object. Subclasses that override awake
// or onDestroy must call the base's.
#pragma once

#include "base/Log.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"

template <class T>
class Singleton : public hv::Behaviour {
public:
    // The registered component, or nothing. Never creates or searches for one.
    static T* Instance() { return _instance.get(); }

    void awake() override { registerSelf(); }
    void onDestroy() override {
        if (_instance.rawUnchecked() == static_cast<T*>(this)) _instance = nullptr;
    }

protected:
    Singleton() = default;
    virtual void InitOnAwake() {}

    // Registers this component; false when another is registered (this object is destroyed).
    bool registerSelf() {
        T* self = static_cast<T*>(this);
        T* current = _instance.get();
        if (!current) {
            _instance = self;
            return true;
        }
        if (current == self) return true;
        hv::Log::warning(hv::str("one instance already created :", current->gameObject().name(),
                                 " destroy this new one!"));
        hv::destroy(&gameObject());
        return false;
    }

    static inline hv::Ref<T> _instance;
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
